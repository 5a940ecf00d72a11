#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <vector>

namespace engine {
class Node;
}

namespace game {

// The game's busy indicator: a centre that pops in with stars lighting up one after another,
// over a full-screen background that swallows touches when asked to. Put it on the indicator's
// root object; hiding it deactivates that object (so its routines and tweens end with it).
//
//   Show   shown already: nothing (not even the timeout changes). Else: activate, default
//          state, start the timeout, pop the centre in (easeOutBack) and after
//          showUpAnimationTime start the star loop.
//   Hide   not shown: nothing. Else: background off, timeout cancelled, animations cancelled,
//          the centre shrinks (easeInBack) and then the root object is deactivated.
// A timeout from an earlier Show never hides a later one: each Hide cancels it.
class ActivityIndicator : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> backgroundImage;  // full-screen touch blocker
    float defaultTimeout = 30.0f;
    engine::WeakRef<engine::Node> indicator;  // the animated centre
    std::vector<engine::WeakRef<engine::Node>> stars;
    float showUpAnimationTime = 0.5f;
    float delayBetweenStars = 0.1f;
    float hideAnimationTime = 0.5f;

    // timeout <= 0: defaultTimeout.
    void Show(bool blockTouches, float timeout);
    void Hide();
    void SetupDefaultState(bool blockTouches);
    bool IsShown() const { return shown_; }
    float Timeout() const { return timeout_; }

private:
    engine::Routine TimeoutRoutine(float seconds);
    engine::Routine StarsLoop();
    void CancelAnimations();

    bool shown_ = false;
    float timeout_ = 0.0f;
    engine::RoutineHandle timeoutWait_;
    engine::RoutineHandle starsLoop_;
};

} // namespace game
