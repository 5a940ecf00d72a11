#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/tween/Ease.h"
#include "ui/IPopupAnimator.h"

namespace game {

// Grows the popup's body from nothing (to its PopupFit's scale, if it has one), and shrinks it away.
class PopupScaleAnimator : public engine::Behaviour, public IPopupAnimator {
public:
    engine::WeakRef<engine::Node> popupBody;
    float showDuration = 0.4f;
    float hideDuration = 0.2f;
    engine::Ease showEaseType = engine::Ease::InOutBack;
    engine::Ease hideEaseType = engine::Ease::InOutBack;
    PopupSoundEffect scaleSoundEffectConfig;  // optional, played as the show starts

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    bool IsAnimating() const override { return isAnimating; }

private:
    bool isAnimating = false;
};

} // namespace game
