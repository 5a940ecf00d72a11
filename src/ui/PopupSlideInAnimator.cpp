/*
 * Moves a popup's body by the height of its dark background and fades that background along with
 * it. Show() puts the body one height away, lets it run past its place and brings it back, while
 * Hide() moves it one height away from where it stands. The body's tweens drive isAnimating and
 * the callback; the fade runs apart from them under its own handle, fade_.
 */
#include "ui/PopupSlideInAnimator.h"

#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace game {

// The image's own alpha, even when its node carries a canvas group.
void PopupSlideInAnimator::fadeDark(engine::Image& dark, float from, float to, float duration) {
    // Killing the body's tweens does not reach this one, and two fades at once would both write
    // the alpha.
    if (fade_.active()) fade_.kill(engine::TweenEnd::Drop);
    engine::WeakRef<engine::Image> img(&dark);
    fade_ = engine::tweens().value(dark.node(), from, to, duration, [img](float a) {
        if (auto* i = img.get()) i->color.a = a;
    });
}

// Positions below are local positions (the pivot in the parent's space), as the slide
// distances are defined; the tweens move the anchored position by the same amounts.
void PopupSlideInAnimator::Show(std::function<void()> callback) {
    engine::Node* body = popupBody.get();
    engine::Image* dark = popupDarkBg.get();
    if (!body || !dark) {
        engine::Log::error("PopupSlideInAnimator: popupBody or popupDarkBg not set; shown at once");
        if (callback) callback();
        return;
    }
    // Read before the alpha is zeroed, since this is the value the fade must come back to.
    float targetAlpha = dark->color.a;
    dark->color.a = 0;
    const float h = dark->node().ownRect().height;
    engine::tweens().kill(*body, engine::TweenEnd::Drop);
    const engine::Vec2 p = body->localPosition();
    // The resting place, taken before the body is moved away; the second tween ends exactly here.
    const engine::Vec2 anchored = body->anchoredPosition();
    const float up = slideInDirection == SlideDirection::Up ? 1.0f : -1.0f;
    const float y0 = slideInDirection == SlideDirection::Up ? p.y - h : p.y + h;
    body->setAnchoredPosition({anchored.x, anchored.y + (y0 - p.y)});
    isAnimating = true;

    // The overshoot grows with the start's distance from the parent's origin, not with the slide's
    // length. With p.y 100, height 1920 and Up, y0 is -1820 and the body runs 182 past its place;
    // Down gives y0 2020 and -202.
    const float over = overslideY * std::fabs(y0) * up;
    engine::tweens()
        .to(*body, engine::TweenProperty::AnchoredPosition, engine::Vec2{anchored.x, anchored.y + over}, showDuration * 0.6f)
        .ease(engine::Ease::OutSine);
    engine::WeakRef<PopupSlideInAnimator> self(this);
    // With a show of 0.4 s the overshoot takes 0.24 s and the way back 0.16 s. The delay keeps the
    // two tweens from moving the body at the same time.
    engine::tweens()
        .to(*body, engine::TweenProperty::AnchoredPosition, anchored, showDuration * 0.4f)
        .delay(showDuration * 0.6f)
        .ease(engine::Ease::InOutSine)
        .onComplete([self, callback] {
            if (callback) callback();
            if (auto* a = self.get()) a->isAnimating = false;
        });
    fadeDark(*dark, 0.0f, targetAlpha, showDuration);
    if (slideInSoundEffectConfig) slideInSoundEffectConfig();
}

void PopupSlideInAnimator::Hide(std::function<void()> callback) {
    engine::Node* body = popupBody.get();
    engine::Image* dark = popupDarkBg.get();
    if (!body || !dark) {
        engine::Log::error("PopupSlideInAnimator: popupBody or popupDarkBg not set; hidden at once");
        if (callback) callback();
        return;
    }
    isAnimating = true;
    const float h = dark->node().ownRect().height;
    engine::tweens().kill(*body, engine::TweenEnd::Drop);
    engine::Vec2 from = body->anchoredPosition();
    float dy = slideOutDirection == SlideDirection::Down ? -h : h;
    engine::WeakRef<PopupSlideInAnimator> self(this);
    engine::tweens()
        .to(*body, engine::TweenProperty::AnchoredPosition, engine::Vec2{from.x, from.y + dy}, hideDuration)
        .ease(engine::Ease::OutSine)
        .onComplete([self, callback] {
            // Cleared before the callback, which therefore sees IsAnimating() false, unlike the
            // one of Show().
            if (auto* a = self.get()) a->isAnimating = false;
            if (callback) callback();
        });
    // Over the show duration, as the slide-in does: with the defaults the background is about
    // half faded when the popup goes.
    fadeDark(*dark, dark->color.a, 0.0f, showDuration);
}

} // namespace game
