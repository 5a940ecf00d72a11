#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/LayoutSelfController.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a panel out of the screen's unsafe edges by setting its anchors to the safe area's
// share of the screen, each edge only when its flag is set. For a panel whose parent covers its
// canvas. Applied in every layout pass rather than once, so a resized window or changed insets
// take effect in the same frame; on a canvas narrowed to a column only the insets that reach
// into the column count.
class SafeAreaHelper : public engine::Behaviour, public engine::ILayoutSelfController {
public:
    SafeAreaHelper() : Behaviour(engine::kKindLayoutController) {}

    bool applyLeftSafeArea = true;
    bool applyTopSafeArea = true;
    bool applyRightSafeArea = true;
    bool applyBottomSafeArea = true;
    engine::Rect lastSafeArea{0, 0, 0, 0};  // in screen pixels, as last applied

    // Layout pass only.
    void setLayout(int axis) override;
};

} // namespace game
