/*
 * Converts between screen pixels (y down) and canvas units (y up) through one scale factor and a
 * left offset.
 */
#include "engine/node/Canvas.h"

#include "engine/node/Node.h"

namespace engine {

Vec2 Canvas::size() const {
    Rect r = node().ownRect();
    return {r.width, r.height};
}

Vec2 Canvas::screenToCanvas(Vec2 px) const {
    return {(px.x - areaLeft_) / scaleFactor_, (screenPixels_.y - px.y) / scaleFactor_};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const { return {areaLeft_ + p.x * scaleFactor_, screenPixels_.y - p.y * scaleFactor_}; }

Rect Canvas::toScreenPixels(const Rect& r) const {
    // The top edge becomes the pixel y: with scale 2 and screen height 1000, a rect at y 100 of
    // height 50 starts at 700.
    return {areaLeft_ + r.x * scaleFactor_, screenPixels_.y - r.yMax() * scaleFactor_, r.width * scaleFactor_,
            r.height * scaleFactor_};
}

std::unique_ptr<Component> Canvas::clone() const {
    auto c = std::make_unique<Canvas>();
    c->sortingOrder = sortingOrder;
    c->fallbackScaleFactor = fallbackScaleFactor;
    c->maxAspect = maxAspect;
    return c;
}

} // namespace engine
