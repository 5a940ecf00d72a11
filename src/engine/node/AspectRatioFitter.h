#pragma once
#include "engine/node/Component.h"

namespace engine {

// Keeps its node at aspectRatio (width / height): one side follows the other, or the node fits
// inside / covers its parent's rectangle, centred (the latter two stretch its anchors).
class AspectRatioFitter : public Component {
public:
    AspectRatioFitter() : Component(kKindLayoutController) {}
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    // Layout pass only.
    void setLayout(int axis);

    std::unique_ptr<Component> clone() const override;
};

} // namespace engine
