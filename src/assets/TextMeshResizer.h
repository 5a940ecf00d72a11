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
// The game's own labels have no need of it: the canvas is 1080 units wide at every window size,
// so a popup, button or ribbon keeps its width through a resize, and their text boxes are
// anchored to stretch in their parent anyway. Only the screen-wide layers (ScreenFill) change
// width, and they hold pictures, not text. It is for a box authored at a fixed size inside a
// rectangle that does change width.
class TextMeshResizer : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> textBox;  // a child holding the label; centred in this node

    // Applies the check now; true when it resized the box.
    bool Check();

protected:
    void lateUpdate() override { Check(); }
};

} // namespace game
