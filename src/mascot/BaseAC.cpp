/*
 * Ends a one-shot animation in a fixed order: the end callbacks fire first, then the object is
 * destroyed, at once or after a delay.
 */
#include "mascot/BaseAC.h"

#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "mascot/AnimationsManager.h"

namespace game {

void BaseAC::SetupAnimation(std::function<void()> endCallback) {
    node().setActive(false);
    AddDidEndCallback(std::move(endCallback));
}

void BaseAC::AddDidEndCallback(std::function<void()> action) {
    if (!action) return;
    endCallbacks_ += didEndCallback.connect(std::move(action));
}

void BaseAC::Play() {
    isPlaying = true;
    // Shown first: routines of an inactive object do not run.
    node().setActive(true);
    playRoutine = startRoutine(Animate());
}

void BaseAC::SetOwner(AnimationsManager* manager) { owner_ = manager; }

engine::Routine BaseAC::Animate() {
    auto frame = engine::nextFrame();
    co_await frame;
    FinishAnimation();
}

void BaseAC::FinishAnimation() {
    engine::WeakRef<BaseAC> self(this);
    didEndCallback.emit();
    // A callback may have destroyed this object, so no member is touched before the weak reference
    // shows it is still there.
    if (!self) return;
    isPlaying = false;
    // A callback may also have only requested the destruction; it is then not requested a second
    // time.
    if (node().destroyRequested()) return;
    if (delayBeforeDestroy <= 0) {
        node().destroy();
    } else {
        engine::WeakRef<engine::Node> n(&node());
        engine::tweens().delayedCall(node(), delayBeforeDestroy, [n] {
            if (engine::Node* target = n.get()) target->destroy();
        });
    }
}

void BaseAC::onDestroy() {
    if (AnimationsManager* m = owner_.get()) m->RemoveFromListWhenDestroy(this);
}

} // namespace game
