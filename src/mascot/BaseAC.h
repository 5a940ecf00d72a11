#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <functional>

namespace game {

class AnimationsManager;

// Base of the one-shot animation objects (effects, board animations, the mascot). Life:
// SetupAnimation hides the object -> Play shows it and runs Animate() -> the base end steps
// call didEndCallback and destroy the object delayBeforeDestroy seconds later.
//
// Animate() is a routine of this behaviour: it dies with the object and never runs after it.
// End callbacks run on the main thread while the object is alive; a callback may destroy it.
class BaseAC : public engine::Behaviour {
public:
    float delayBeforeDestroy = 0.0f;  // seconds between the end callbacks and the destruction
    engine::Signal<> didEndCallback;

    bool IsPlaying() const { return isPlaying; }

    // Hides the object and adds `endCallback` (may be empty) to the end callbacks.
    void SetupAnimation(std::function<void()> endCallback);
    void AddDidEndCallback(std::function<void()> action);
    // Marks it playing, shows the object and starts Animate().
    void Play();

    // The manager that created it (set by AnimationsManager::Create); told when it dies.
    void SetOwner(AnimationsManager* manager);

protected:
    // Derived classes run their own steps and usually end with `co_await BaseAC::Animate()`
    // (name the routine first: see Routine.h).
    virtual engine::Routine Animate();
    // The base end steps without the frame wait: end callbacks, scheduled destruction, not
    // playing. Derived routines that end at once call this.
    void FinishAnimation();

    void onDestroy() override;

    bool isPlaying = false;
    // The Animate() run started by the last Play(); empty once it has ended.
    engine::RoutineHandle playRoutine;

private:
    engine::WeakRef<AnimationsManager> owner_;
    engine::ConnectionList endCallbacks_;  // the connections of didEndCallback, cut with this
};

} // namespace game
