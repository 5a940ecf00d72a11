#pragma once
#include "core/CoreSingletonComponent.h"
#include "engine/core/Signal.h"

namespace game {

// Watches the screen's pixel size and raises ResolutionDidChange when it differs from the last
// one seen, for the views that size themselves in code (the word list's boxes, the map's
// road). Layout by anchors follows a resize on its own. One instance for the run, kept across
// scene loads. The size is compared every checkPeriod seconds; the game sets 0, a comparison
// of two numbers a frame, so a window being resized is laid out again in the next frame.
class ScreenResolutionChangeNotifier : public CoreSingletonComponent<ScreenResolutionChangeNotifier> {
public:
    explicit ScreenResolutionChangeNotifier(float period = 1.0f) : checkPeriod(period) {}

    float checkPeriod;
    float periodCounter = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    // Raised once per change of size, after the cached screen diagonal is dropped.
    static engine::Signal<>& ResolutionDidChange();

protected:
    void OnSingletonCreated() override;
    void update() override;
};

} // namespace game
