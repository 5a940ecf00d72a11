#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>

namespace game {

class PopupTemplate;

// The store-review prompt: "Rate" and "Not now", both closing it. It reports, once it has
// gone, whether the review button was tapped. The background tap and the back key do not
// close it: the player answers.
class ReviewPopupVC : public BasePopupVC {
public:
    bool reviewBtnTapped = false;

    // `shownFinishCallback` may be empty.
    ReviewPopupVC* Setup(std::function<void(bool reviewBtnTapped)> shownFinishCallback);
    void ReviewBtnTapped() { reviewBtnTapped = true; }

    static PopupTemplate Template();
    static engine::Node& Build(engine::Node& parent);

protected:
    void start() override;

private:
    engine::ConnectionList buttons_;
};

} // namespace game
