#pragma once
#include "engine/node/Component.h"

#include <functional>

namespace game {

// A one-shot wait of scaled game time that calls back at its end (the mascot button schedules
// its idle animations with it). A wait that ends does not restart by itself, looping or not:
// isLooping only makes ResetTimer() start a fresh wait. Waits are routines of this behaviour,
// so they die with its object and pause while it is inactive (an inactive timer cannot start).
class Timer : public engine::Behaviour {
public:
    // A new top-level object named "timer" in the current scene, carrying a Timer set up with
    // these values; not started. The timer lives until its scene is unloaded or it is destroyed.
    static Timer& Create(float secondsTime, std::function<void()> endCallback);

    void Setup(float secondsTime, std::function<void()> endCallback);
    // Starts one more wait of totalTime seconds; endCallback runs at its end when set.
    void StartTimer();
    // Cancels every running wait; no callback runs.
    void StopTimer();
    // Cancels every running wait and, only while looping, starts a new one.
    void ResetTimer();
    void SetLoop(bool looping) { isLooping = looping; }


    std::function<void()> endCallback;
    float totalTime = 0.0f;
    bool isLooping = false;

private:
    engine::Routine Wait(float seconds);
};

} // namespace game
