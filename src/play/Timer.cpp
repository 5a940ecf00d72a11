/*
 * Waits in a coroutine and then calls back. Create attaches a timer to a new scene node and sets
 * it up, but the wait begins only with StartTimer.
 */
#include "play/Timer.h"

#include "engine/World.h"
#include "engine/node/Node.h"

namespace game {

Timer& Timer::Create(float secondsTime, std::function<void()> callback) {
    engine::Node& n = engine::World::current().sceneRoot().addChild("timer");
    Timer& t = n.addComponent<Timer>();
    t.Setup(secondsTime, std::move(callback));
    return t;
}

void Timer::Setup(float secondsTime, std::function<void()> callback) {
    totalTime = secondsTime;
    endCallback = std::move(callback);
}

void Timer::StartTimer() {
    // The duration is fixed here, while endCallback is read when the wait ends, so a later Setup
    // changes the callback of a running wait but not its length.
    startRoutine(Wait(totalTime));
}

void Timer::StopTimer() { stopAllRoutines(); }

void Timer::ResetTimer() {
    StopTimer();
    if (isLooping) StartTimer();
}

engine::Routine Timer::Wait(float seconds) {
    auto wait = engine::seconds(seconds);
    co_await wait;
    // A copy: the callback may set up this timer again.
    if (auto callback = endCallback) callback();
}

} // namespace game
