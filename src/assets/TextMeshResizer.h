#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a text's box as large as this node's own rectangle: when the widths part (a resize, a
// layout group giving the node another width), the box takes the rectangle's width and height,
// so a wrapped or auto-sized text is laid out for the room it really has. Checked every frame.
class TextMeshResizer : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> textBox;  // a child holding the label; centred in this node

    // Applies the check now; true when it resized the box.
    bool Check();

protected:
    void lateUpdate() override { Check(); }
};

} // namespace game
