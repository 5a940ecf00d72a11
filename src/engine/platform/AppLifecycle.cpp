#include "engine/platform/AppLifecycle.h"

#include "engine/core/SaveQueue.h"

namespace engine {
namespace {
bool g_paused = false;
}

Signal<bool>& AppLifecycle::ApplicationPause() {
    static Signal<bool> s;
    return s;
}

bool AppLifecycle::paused() { return g_paused; }

void AppLifecycle::setPaused(bool paused) {
    if (paused == g_paused) return;
    g_paused = paused;
    ApplicationPause().emit(paused);
    // A paused application may be ended without another call: what its listeners saved, and
    // everything queued before, is on disk before the pause returns.
    if (SaveQueue* queue = SaveQueue::existing(); paused && queue) queue->flush();
}

void AppLifecycle::reset() { g_paused = false; }

} // namespace engine
