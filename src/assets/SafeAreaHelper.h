#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a panel out of the screen's unsafe edges by setting its anchors to the safe area's
// share of the screen, each edge only when its flag is set. Acts when its scene starts, and
// only when the safe area differs from the last one it applied. For a panel whose parent covers
// the whole screen.
class SafeAreaHelper : public engine::Behaviour {
public:
    bool applyLeftSafeArea = true;
    bool applyTopSafeArea = true;
    bool applyRightSafeArea = true;
    bool applyBottomSafeArea = true;
    engine::WeakRef<engine::Node> panel;  // null: its own node
    engine::Rect lastSafeArea{0, 0, 0, 0};

    // Reads the safe area now and applies it if it changed.
    void Refresh();

protected:
    void start() override { Refresh(); }
};

} // namespace game
