#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace game {

// Sizes the scene's camera to the screen: the half-height of the orthographic view that keeps
// targetWidth (fitToWidth) or targetHeight pixels of the design in view. Worked out when the
// scene starts and again on every ResolutionDidChange, so a resized window keeps the same
// world in view. The monitor created last is the main camera, whose world units the gesture
// detectors measure touches in.
class ResolutionMonitor : public engine::Behaviour {
public:
    // The main camera; null when no monitor lives.
    static ResolutionMonitor* Main();

    float pixelsPerUnit = 100;
    float targetWidth = 480;
    float targetHeight = 320;
    bool fitToWidth = false;

    float cameraOrthographicSize = 5.0f;

    // The half-height for a screen of this pixel size.
    float OrthographicSizeFor(int screenWidth, int screenHeight) const;
    void Apply();

protected:
    void awake() override;
    void start() override;

private:
    engine::ScopedConnection resized_;
};

} // namespace game
