#pragma once
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Label;
class Node;
class World;

// The layout pass, run once per frame before drawing (and by the event system before it
// hit-tests, so touches see the rectangles the player sees).
//
// Contract with the renderer:
//  - runLayout sizes every top-level Canvas to the screen (screen pixels / scale factor), then
//    lays out every dirty subtree (layout groups, fitters, self-sizing
//    controllers such as the game's safe-area panels).
//  - Afterwards Node::worldRect() / worldPosition() of any node under a canvas are in canvas
//    units, origin at that canvas's bottom-left corner, y up; Canvas::scaleFactor() converts
//    canvas units to screen pixels (Canvas::toScreenPixels gives a top-left, y-down pixel rect).
//  - Canvases are drawn in canvasesInDrawOrder(); nodes of a canvas in tree order (parent
//    before children, children in sibling order), reading Image / Label / CanvasGroup data.
//  - screenPixels is the drawable size in pixels; a zero or negative size is ignored (the
//    previous size stays).
void runLayout(World& world, Vec2 screenPixels);

// Lays out the subtree of `node` now, whether dirty or not, with its canvas's current size.
// For code that must read laid-out rectangles in the middle of a frame.
void forceLayout(Node& node);

// The top-level Canvas whose space `node` lives in, or null when its top-level object has no
// Canvas (or it is not in a tree). Valid only during the call; do not keep it.
Canvas* canvasOf(const Node& node);

// Active top-level canvases of the scene, then of the persistent root, each group in sibling
// order, stably sorted by Canvas::sortingOrder (lowest first). Valid until the trees change.
std::vector<Canvas*> canvasesInDrawOrder(World& world);

// Preferred sizes of content the layout cannot measure itself, supplied by the renderer.
// Either may be empty: text then measures 0 x fontSize, sprites 0 x 0.
struct LayoutMeasures {
    // Size of `label`'s text laid out in `maxWidth` canvas units (maxWidth <= 0: one line, no
    // wrapping).
    std::function<Vec2(const Label& label, float maxWidth)> textSize;
    // Native size of a sprite in canvas units; (0, 0) when unknown.
    std::function<Vec2(const std::string& spriteAddress)> spriteSize;
};
void setLayoutMeasures(LayoutMeasures measures);
const LayoutMeasures& layoutMeasures();

} // namespace engine
