/*
 * Keeps one process-wide paused flag and passes changes of it to the listeners of one shared
 * signal.
 */
#include "engine/platform/AppLifecycle.h"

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
    // Stored before the emit, so a listener that asks paused() sees the new state.
    g_paused = paused;
    ApplicationPause().emit(paused);
}

void AppLifecycle::reset() { g_paused = false; }

} // namespace engine
