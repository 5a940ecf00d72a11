#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>

namespace engine {
class Node;
}

namespace game {

class ImageSwitchControl;
class PopupTemplate;
class SetCompleteLevelsCheatVC;

// The testers' popup, opened from the settings screen's logo: a switch that turns advertising
// on or off (the settings screen applies it) and, below it, the level-completion tool. A
// background tap, the close button or the back key closes it.
class CheatPopupVC : public BasePopupVC {
public:
    enum class SwitchType { EnableAds = 0 };
    // The switch is alive during the call.
    using Callback = std::function<void(SwitchType, ImageSwitchControl&)>;

    engine::WeakRef<ImageSwitchControl> enableAdsSC;
    engine::WeakRef<SetCompleteLevelsCheatVC> setCompleteLevelsCheatVC;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // The switch starts in the settings manager's EnableAds state (off without a manager).
    // `switchTappedCallback` may be empty. Returns the popup.
    CheatPopupVC* Setup(Callback switchTappedCallback);
    // Bound to the switch: logs "SettingsSC: EnableAdsSwitchTapped True|False" and reports.
    void EnableAdsSwitchTapped(bool isOn, ImageSwitchControl& switchControl);

private:
    Callback switchTappedCallback_;
    engine::ConnectionList listeners_;
};

} // namespace game
