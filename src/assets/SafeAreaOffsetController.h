#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// Moves its panel down, once, by the screen's top inset in the units of the full-screen canvas
// (times topSafeAreaOffsetK), so a panel placed from the top edge clears a notch. Acts when its
// scene starts.
class SafeAreaOffsetController : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> fullscreenCanvasRectTransform;  // null: the panel's canvas
    float topSafeAreaOffsetK = 1.0f;
    bool safeAreaAdjusted = false;

    void Adjust();

protected:
    void start() override { Adjust(); }
};

} // namespace game
