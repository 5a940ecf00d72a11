#pragma once
#include "engine/node/Component.h"

namespace game {

// Pads the horizontal and the vertical layout group on its node (each when present) by the
// screen's unsafe edges, in whole pixels, each edge only when its flag is set and its inset is
// above zero (otherwise that padding stays as authored). Acts when its scene starts.
class LayoutSafeArea : public engine::Behaviour {
public:
    bool applyLeftSafeArea = true;
    bool applyTopSafeArea = true;
    bool applyRightSafeArea = true;
    bool applyBottomSafeArea = true;

    void Apply();

protected:
    void start() override { Apply(); }
};

} // namespace game
