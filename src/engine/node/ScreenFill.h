#pragma once
#include "engine/node/Component.h"

namespace engine {

// Widens its node across the whole screen when its canvas is a column narrower than the screen
// (Canvas::maxAspect): for backgrounds, dimmers and covers that must reach the window's sides.
// Only the horizontal placement is driven; the node keeps its own vertical one. Applied by every
// layout pass.
class ScreenFill : public Component {
public:
    ScreenFill() : Component(kKindLayoutController) {}

    // Layout pass only.
    void setLayout(int axis);

    std::unique_ptr<Component> clone() const override;
};

} // namespace engine
