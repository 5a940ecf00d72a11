/*
 * Turns the safe rectangle into anchor fractions, one axis per setLayout call, leaving the anchors
 * alone when there is no canvas or no screen size.
 */
#include "assets/SafeAreaHelper.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/SafeArea.h"

#include <algorithm>

namespace game {

void SafeAreaHelper::setLayout(int axis) {
    const engine::Canvas* canvas = engine::canvasOf(node());
    if (!canvas) return;
    const engine::Vec2 screen = canvas->screenPixels();
    if (screen.x <= 0 || screen.y <= 0) return;
    const engine::Rect safe = engine::SafeArea::safeRect(screen);
    lastSafeArea = safe;
    // Driven: the layout pass owns these values, so setting them marks nothing dirty.
    engine::RectTransform& r = node().drivenRect();
    if (axis == 0) {
        const float left = canvas->areaLeftPixels(), width = canvas->areaWidthPixels();
        if (width <= 0) return;
        // Measured from the canvas area's left edge and clamped to it: for an area at 100, 800
        // wide, a safe span of 130 to 1000 gives 30 and 800, so anchors 0.0375 and 1.
        const float inLeft = std::clamp(safe.x - left, 0.0f, width);
        const float inRight = std::clamp(safe.xMax() - left, 0.0f, width);
        r.anchorMin.x = applyLeftSafeArea ? inLeft / width : 0.0f;
        r.anchorMax.x = applyRightSafeArea ? inRight / width : 1.0f;
    } else {
        r.anchorMin.y = applyBottomSafeArea ? safe.y / screen.y : 0.0f;
        r.anchorMax.y = applyTopSafeArea ? safe.yMax() / screen.y : 1.0f;
    }
}

} // namespace game
