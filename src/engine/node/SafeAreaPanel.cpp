/*
 * Turns the platform's safe rectangle into anchor fractions for the panel's node, one axis per
 * call of setLayout. Since sizeDelta and anchoredPosition are zeroed, the anchors alone decide the
 * rectangle, and an edge whose flag is off stays on the parent's edge. Without a canvas, or before
 * the screen has a size, the node keeps its previous placement.
 */
#include "engine/node/SafeAreaPanel.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/SafeArea.h"

#include <algorithm>

namespace engine {

void SafeAreaPanel::setLayout(int axis) {
    const Canvas* canvas = canvasOf(node());
    if (!canvas) return;
    Vec2 screen = canvas->screenPixels();
    if (screen.x <= 0 || screen.y <= 0) return;
    Rect safe = SafeArea::safeRect(screen);
    RectTransform& r = node().drivenRect();
    if (axis == 0) {
        // The insets that reach into the canvas's part of the screen (all of it, or a column).
        const float left = canvas->areaLeftPixels(), width = canvas->areaWidthPixels();
        if (width <= 0) return;
        // Clamped to the canvas's own area: with left 200, width 600 and a safe span of 50 to 750,
        // inLeft is 0 and inRight 550, so the anchors become 0 and about 0.92.
        const float inLeft = std::clamp(safe.x - left, 0.0f, width);
        const float inRight = std::clamp(safe.xMax() - left, 0.0f, width);
        r.anchorMin.x = applyLeft ? inLeft / width : 0.0f;
        r.anchorMax.x = applyRight ? inRight / width : 1.0f;
        r.sizeDelta.x = 0;
        r.anchoredPosition.x = 0;
    } else {
        r.anchorMin.y = applyBottom ? safe.y / screen.y : 0.0f;
        r.anchorMax.y = applyTop ? safe.yMax() / screen.y : 1.0f;
        r.sizeDelta.y = 0;
        r.anchoredPosition.y = 0;
    }
}

std::unique_ptr<Component> SafeAreaPanel::clone() const {
    auto c = std::make_unique<SafeAreaPanel>();
    c->applyLeft = applyLeft;
    c->applyTop = applyTop;
    c->applyRight = applyRight;
    c->applyBottom = applyBottom;
    return c;
}

} // namespace engine
