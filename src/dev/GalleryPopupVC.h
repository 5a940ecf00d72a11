#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
}

namespace game {

// The widget gallery's sample popup: a title and an optional OK button that closes it.
class GalleryPopupVC : public BasePopupVC {
public:
    engine::WeakRef<engine::Label> titleLabel;
    engine::WeakRef<engine::Button> okButton;

    GalleryPopupVC* Setup(const std::string& title, std::function<void()> hideCallback);

private:
    engine::ScopedConnection ok_;
};

} // namespace game
