#pragma once
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>

namespace engine {
class Node;
}

namespace game {

class PausePopupButtonTypeGetter;
class PopupTemplate;

// The pause menu of a level: resume, the level map, the pack list, the shop and the tutorial.
// Each button carries a PausePopupButtonTypeGetter naming its ButtonType; a tap raises
// didTouchedButton with it. The popup never hides itself: its caller decides.
class PausePopupVC : public BasePopupVC {
public:
    enum class ButtonType { Game = 0, Levels = 1, Home = 2, Shop = 3, Help = 4 };

    // Handlers run in the order added; the popup is alive during the call.
    engine::Signal<ButtonType> didTouchedButton;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // Adds `gameBtnTouchedCallback` (may be empty) to didTouchedButton. Returns the popup.
    PausePopupVC* Setup(std::function<void(ButtonType)> gameBtnTouchedCallback);
    // Bound to the template's buttons; nothing once the popup is hiding.
    void BtnTouched(const PausePopupButtonTypeGetter& touchedButtonType);

private:
    engine::ConnectionList listeners_;
    engine::ConnectionList taps_;
};

} // namespace game
