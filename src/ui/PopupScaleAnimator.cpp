/*
 * Opens and closes a popup by tweening its body's scale between zero and its resting size. Show
 * asks the PopupFit on the same node, if present, for that size. Both directions drop the body's
 * running tweens first, so a Hide can cut into a Show.
 */
#include "ui/PopupScaleAnimator.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "ui/PopupFit.h"

namespace game {

void PopupScaleAnimator::Show(std::function<void()> callback) {
    engine::Node* body = popupBody.get();
    if (!body) {
        engine::Log::error("PopupScaleAnimator: popupBody not set; shown at once");
        // The callback still runs, so a caller waiting for the end of the show is not left
        // hanging.
        if (callback) callback();
        return;
    }
    isAnimating = true;
    engine::tweens().kill(*body, engine::TweenEnd::Drop);
    // Grown to the size that fits the window (at most its own).
    PopupFit* fit = node().getComponent<PopupFit>();
    // Measured anew at each show, since the window may have changed. A result of 0.8 makes the
    // body stop at 0.8.
    const float end = fit ? fit->Measure() : 1.0f;
    body->rect().localScale = {0, 0, 0};
    engine::WeakRef<PopupScaleAnimator> self(this);
    engine::tweens()
        // A 2D view draws and hit-tests with x and y only, so the z of the end scale is moot.
        .to(*body, engine::TweenProperty::LocalScale, engine::Vec3{end, end, 0}, showDuration)
        .ease(showEaseType)
        .onComplete([self, callback] {
            // isAnimating stays true during the callback, which may destroy this animator; hence
            // the weak check after it.
            if (callback) callback();
            if (auto* a = self.get()) a->isAnimating = false;
        });
    if (scaleSoundEffectConfig) scaleSoundEffectConfig();
}

void PopupScaleAnimator::Hide(std::function<void()> callback) {
    engine::Node* body = popupBody.get();
    if (!body) {
        engine::Log::error("PopupScaleAnimator: popupBody not set; hidden at once");
        if (callback) callback();
        return;
    }
    isAnimating = true;
    engine::tweens().kill(*body, engine::TweenEnd::Drop);
    engine::WeakRef<PopupScaleAnimator> self(this);
    engine::tweens()
        .to(*body, engine::TweenProperty::LocalScale, engine::Vec3{0, 0, 0}, hideDuration)
        .ease(hideEaseType)
        .onComplete([self, callback] {
            // Cleared before the callback, so code reacting to the end of the hide no longer finds
            // the popup animating.
            if (auto* a = self.get()) a->isAnimating = false;
            if (callback) callback();
        });
}

} // namespace game
