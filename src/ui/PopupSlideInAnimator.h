#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/tween/Tween.h"
#include "ui/IPopupAnimator.h"

namespace engine {
class Image;
}

namespace game {

enum class SlideDirection { Up = 0, Down = 1 };

// Slides the popup's body in from below (Up) or above (Down) over a darkening background,
// overshooting its place a little, and slides it out again.
class PopupSlideInAnimator : public engine::Behaviour, public IPopupAnimator {
public:
    float showDuration = 0.4f;
    float hideDuration = 0.2f;
    engine::WeakRef<engine::Image> popupDarkBg;
    engine::WeakRef<engine::Node> popupBody;
    float overslideY = 0.1f;
    SlideDirection slideInDirection = SlideDirection::Up;
    SlideDirection slideOutDirection = SlideDirection::Down;
    PopupSoundEffect slideInSoundEffectConfig;  // optional

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    bool IsAnimating() const override { return isAnimating; }

private:
    void fadeDark(engine::Image& dark, float from, float to, float duration);
    bool isAnimating = false;
    engine::TweenHandle fade_;
};

} // namespace game
