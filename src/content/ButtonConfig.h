#pragma once
#include "content/ConfigEnums.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

// One button of a message popup. The callback is held by value: whatever it captures must
// outlive the popup (capture weak references to scene objects, not bare pointers).
class ButtonConfig {
public:
    ButtonConfig(std::string title, ButtonColor color, std::function<void()> callback)
        : Title(std::move(title)), Callback(std::move(callback)), Color(color) {}
    ButtonConfig(std::string title, ButtonColor color, bool adImgIsActive, std::function<void()> callback)
        : Title(std::move(title)), Callback(std::move(callback)), Color(color), AdImgIsActive(adImgIsActive) {}

    std::string Title;
    std::function<void()> Callback;
    ButtonColor Color = ButtonColor::Orange;
    bool AdImgIsActive = false;  // carries the rewarded-video mark
};

} // namespace game
