#pragma once
#include "engine/core/Signal.h"

namespace engine {

// The application going to the background and coming back. A phone may end a backgrounded
// application without any further call, so whatever must survive is saved when the pause is
// reported. Backends report it: the window on minimise, on the platform's background events and
// when it is closed; tests call setPaused themselves. Main thread only. Reporting a pause
// waits until every queued save is on disk (SaveQueue::flush).
class AppLifecycle {
public:
    // Raised with true when the application is paused (backgrounded), false when it resumes;
    // only on a change. Listeners connect with scoped holders owned by their component.
    static Signal<bool>& ApplicationPause();
    static bool paused();
    // Backends and tests: reports a change (nothing when the state is the same).
    static void setPaused(bool paused);
    // A fresh world: running, without raising anything.
    static void reset();
};

} // namespace engine
