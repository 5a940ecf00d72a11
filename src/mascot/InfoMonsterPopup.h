#pragma once
#include "engine/core/Object.h"
#include "mascot/AnimationTemplate.h"
#include "ui/BasePopupVC.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}

namespace game {

class PopupsController;
class RateVC;

// The mascot's speech bubble: a message (a word's description or a verdict), optionally the
// monster's face for an emotion, an effect around it, and the rating row under descriptions.
// A popup of the mascot's own popup stack; taps go through its background to the board (the
// player keeps building words while it is open).
class InfoMonsterPopup : public BasePopupVC {
public:
    enum class Emotion { None = 0, Smile = 1, Wonder = 2 };
    enum class Animation { Circles = 0 };

    engine::WeakRef<engine::Label> messageLabel;
    // emotions[i - 1] shows emotion i.
    std::vector<engine::WeakRef<engine::Node>> emotions;
    engine::WeakRef<engine::Node> animationParent;
    // Indexed by Animation.
    std::vector<AnimationTemplate> animationTemplates;
    engine::WeakRef<RateVC> rateVC;
    // What the bubble's tail points at (the mascot); when set, Show aims at the top middle of
    // its rectangle (taken at Setup). Must live in a canvas of the same size as the bubble's.
    engine::WeakRef<engine::Node> pointTarget;

    // Hides every popup of `popupsController`, creates the bubble and sets it up with the
    // text of `messageKey`; for an emotion other than None, `actionFalseWhenPopupIsActive`
    // (may be empty) is called with false now and with true when the bubble starts hiding.
    // The caller shows it. Null when the controller has no bubble template.
    static InfoMonsterPopup* CreateInfoMonsterPopup(PopupsController& popupsController, const std::string& messageKey,
                                                    Emotion emotion, std::function<void(bool)> actionFalseWhenPopupIsActive);
    // The same, hiding itself `autohideAfterSeconds` after this call.
    static InfoMonsterPopup* CreateInfoMonsterPopup(PopupsController& popupsController, const std::string& messageKey,
                                                    Emotion emotion, std::function<void(bool)> actionFalseWhenPopupIsActive,
                                                    float autohideAfterSeconds);

    void Setup(const std::string& message, Emotion emotion);
    void SetupRateVC(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word, const std::string& description);
    using BasePopupVC::Show;
    // Shows the bubble, then plays the effect `anim` under animationParent.
    void Show(Animation anim, std::function<void()> showCallback);
    // The message keeps its colour and takes this alpha.
    void SetTextAlpha(float alpha);
    void SetActionDisabledWhenPopupIsActiveAndEnableWhenHided(std::function<void(bool)> action);

private:
    void AimAtTarget();
    Emotion emotion_ = Emotion::None;
};

} // namespace game
