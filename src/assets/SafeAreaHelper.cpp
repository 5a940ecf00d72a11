/*
 * Writes the safe rectangle into a panel's anchors as fractions of the screen; an edge whose flag
 * is off goes to the full-screen anchor, 0 or 1.
 */
#include "assets/SafeAreaHelper.h"

#include "assets/ScreenHelper.h"
#include "engine/node/Node.h"
#include "engine/platform/SafeArea.h"

namespace game {

void SafeAreaHelper::Refresh() {
    engine::Node* p = panel.get() ? panel.get() : &node();
    engine::Vec2 screen = ScreenHelper::ScreenSizeFor(*p);
    if (screen.x <= 0 || screen.y <= 0) return;
    engine::Rect safe = engine::SafeArea::safeRect(screen);
    if (safe == lastSafeArea) return;
    // Stored only after the size check, so a call made while the screen has no size can be
    // repeated later.
    lastSafeArea = safe;
    engine::RectTransform& r = p->rect();
    r.anchorMin = {applyLeftSafeArea ? safe.x / screen.x : 0.0f, applyBottomSafeArea ? safe.y / screen.y : 0.0f};
    r.anchorMax = {applyRightSafeArea ? safe.xMax() / screen.x : 1.0f, applyTopSafeArea ? safe.yMax() / screen.y : 1.0f};
}

} // namespace game
