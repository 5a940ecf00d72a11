#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

// What the event system knows about one pointer, handed to every handler. Positions are window
// pixels (origin top-left, y down); convert with canvasPosition() / localPosition(). Valid only
// during the handler call: keep copies of the values, never the reference.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // now
    Vec2 delta{0, 0};          // since the previous event of this pointer
    Vec2 pressPosition{0, 0};  // where it went down
    bool pressed = false;      // down and not yet up
    bool dragging = false;     // a drag began (past the threshold) and has not ended
    bool eligibleForClick = false;
    int clickCount = 0;        // 2 for the second of two quick clicks, and so on
    float clickTime = 0;       // unscaled time of the last click
    Vec2 scrollDelta{0, 0};    // OnScroll only: the wheel's turn (ScrollEvent::delta)

    WeakRef<Node> pointerCurrentRaycast;  // topmost node under the pointer now
    WeakRef<Node> pointerPressRaycast;    // topmost node under the pointer when it went down
    WeakRef<Node> pointerPress;           // node that took the press (or would take the click)
    WeakRef<Node> pointerDrag;            // node that takes the drag
    WeakRef<Node> pointerEnter;           // deepest node the pointer is inside

    // The pointer in the canvas space of `node` (null canvas: the raw pixels), and in the
    // node's own space (origin at its pivot).
    Vec2 canvasPosition(const Node& node) const;
    Vec2 localPosition(const Node& node) const;
};

} // namespace engine
