#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

namespace engine {

// Scales a Canvas with the screen: the reference resolution is the design size of the screens;
// matchWidthOrHeight 0 keeps the reference width, 1 the reference height, values between mix
// the two on a logarithmic scale (so a screen twice as wide and half as tall keeps scale 1 at
// 0.5). Read by runLayout() each frame; put it beside the Canvas.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactorFor(Vec2 screenPixels) const;

    std::unique_ptr<Component> clone() const override;
};

} // namespace engine
