#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

namespace engine {
class Label;
}

namespace game {

class PopupTemplate;
class PopupsController;

// The notice that there is no internet connection ("kNoInternetMessage"), closed by its OK
// button, a background tap or the back key.
class NoInternetPopupVC : public BasePopupVC {
public:
    engine::WeakRef<engine::Label> messageLabel;

    NoInternetPopupVC* Setup();
    // Creates the notice on `popups`, sets it up and shows it; null when the stack has no
    // template for it (logged).
    static NoInternetPopupVC* SetupNoInternetPopup(PopupsController& popups);

    static PopupTemplate Template();
    static engine::Node& Build(engine::Node& parent);

private:
    engine::ScopedConnection ok_;
};

} // namespace game
