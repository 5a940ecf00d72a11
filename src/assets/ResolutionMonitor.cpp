/*
 * Computes an orthographic camera half-height from the design size and the screen's pixels, at
 * start and after each resolution change.
 */
#include "assets/ResolutionMonitor.h"

#include "assets/ScreenResolutionChangeNotifier.h"
#include "engine/core/Object.h"
#include "engine/render/Display.h"

#include <cmath>

namespace game {

namespace {
engine::WeakRef<ResolutionMonitor>& mainCamera() {
    static engine::WeakRef<ResolutionMonitor> camera;
    return camera;
}
} // namespace

ResolutionMonitor* ResolutionMonitor::Main() { return mainCamera().get(); }

void ResolutionMonitor::awake() { mainCamera() = this; }

float ResolutionMonitor::OrthographicSizeFor(int screenWidth, int screenHeight) const {
    const float target = fitToWidth ? targetWidth : targetHeight;
    const float dimension = static_cast<float>(fitToWidth ? screenWidth : screenHeight);
    // A zero screen side or scale keeps the current size instead of dividing by zero.
    if (dimension <= 0 || pixelsPerUnit <= 0) return cameraOrthographicSize;
    // Halves go to the even neighbour, as the engine's rounding does.
    const float height = std::nearbyint(target / dimension * static_cast<float>(screenHeight));
    // With fitToWidth, 480 target pixels on a 1920x1200 screen give 480 / 1920 * 1200 = 300 design
    // pixels of height, and at 100 pixels per unit a half-height of 1.5.
    return height * 0.5f / pixelsPerUnit;
}

void ResolutionMonitor::Apply() {
    cameraOrthographicSize = OrthographicSizeFor(engine::Display::width(), engine::Display::height());
}

void ResolutionMonitor::start() {
    Apply();
    // The signal is static and can outlive this monitor, hence the weak reference.
    engine::WeakRef<ResolutionMonitor> self(this);
    resized_ = ScreenResolutionChangeNotifier::ResolutionDidChange().connect([self] {
        if (ResolutionMonitor* m = self.get()) m->Apply();
    });
}

} // namespace game
