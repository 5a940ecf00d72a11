/*
 * Drives a busy indicator with two routines and scale tweens, all governed by shown_. Show starts
 * a timeout routine and a star loop, Hide stops both and shrinks the centre, and the timeout ends
 * by calling Hide itself.
 */
#include "ui/ActivityIndicator.h"

#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

void ActivityIndicator::SetupDefaultState(bool blockTouches) {
    if (engine::Node* c = indicator.get()) c->setLocalScale(0.0f);
    for (auto& w : stars)
        if (engine::Node* s = w.get()) s->setActive(false);
    if (engine::Node* bg = backgroundImage.get()) bg->setActive(blockTouches);
}

void ActivityIndicator::Show(bool blockTouches, float timeout) {
    if (shown_) return;
    shown_ = true;
    // Comes before startRoutine, since routines on this object end when it is deactivated.
    node().setActive(true);
    timeout_ = timeout > 0 ? timeout : defaultTimeout;
    SetupDefaultState(blockTouches);
    timeoutWait_ = startRoutine(TimeoutRoutine(timeout_));
    // A Show soon after a Hide finds the shrink tween still running; it has to go before the
    // pop-in drives the same scale.
    CancelAnimations();
    if (engine::Node* c = indicator.get())
        engine::tweens()
            .to(*c, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, showUpAnimationTime)
            .ease(engine::Ease::OutBack);
    starsLoop_ = startRoutine(StarsLoop());
}

engine::Routine ActivityIndicator::TimeoutRoutine(float seconds) {
    co_await engine::seconds(seconds);
    if (shown_) Hide();
}

engine::Routine ActivityIndicator::StarsLoop() {
    co_await engine::seconds(showUpAnimationTime);
    // One cycle lasts a delay per star plus one with all dark: five stars at 0.1 s take 0.6 s.
    while (shown_) {
        for (auto& w : stars) {
            if (engine::Node* s = w.get()) s->setActive(true);
            co_await engine::seconds(delayBetweenStars);
            if (!shown_) co_return;
        }
        for (auto& w : stars)
            if (engine::Node* s = w.get()) s->setActive(false);
        co_await engine::seconds(delayBetweenStars);
    }
}

void ActivityIndicator::CancelAnimations() {
    engine::tweens().kill(node(), engine::TweenEnd::Drop);
    if (engine::Node* c = indicator.get()) engine::tweens().kill(*c, engine::TweenEnd::Drop);
    for (auto& w : stars)
        if (engine::Node* s = w.get()) engine::tweens().kill(*s, engine::TweenEnd::Drop);
    stopRoutine(starsLoop_);
}

void ActivityIndicator::Hide() {
    if (!shown_) return;
    // Cleared before the shrink starts, so a Show during the animation is accepted.
    shown_ = false;
    if (engine::Node* bg = backgroundImage.get()) bg->setActive(false);
    stopRoutine(timeoutWait_);
    CancelAnimations();
    engine::Node* c = indicator.get();
    // Without a centre there is no tween whose completion could deactivate the root, so it happens
    // at once.
    if (!c) {
        node().setActive(false);
        return;
    }
    // The root may be destroyed before the tween completes, so the callback holds it weakly.
    engine::WeakRef<engine::Node> root(&node());
    engine::tweens()
        .to(*c, engine::TweenProperty::LocalScale, engine::Vec3{0, 0, 0}, hideAnimationTime)
        .ease(engine::Ease::InBack)
        .onComplete([root] {
            if (engine::Node* r = root.get()) r->setActive(false);
        });
}

} // namespace game
