/*
 * Turns the gap between the screen and its safe rectangle into layout padding, measured in the
 * pixels ScreenHelper reports for this node. Both groups go through one lambda that accepts null,
 * so a node may carry either, both or neither.
 */
#include "assets/LayoutSafeArea.h"

#include "assets/ScreenHelper.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/platform/SafeArea.h"

namespace game {

void LayoutSafeArea::Apply() {
    engine::Vec2 screen = ScreenHelper::ScreenSizeFor(node());
    engine::Rect safe = engine::SafeArea::safeRect(screen);
    // Truncated to whole pixels, as the paddings are integers.
    const int left = static_cast<int>(safe.x);
    const int right = static_cast<int>(screen.x - safe.xMax());
    // The rectangle's y runs upwards from the bottom: on a 2436 px high screen with safe y from
    // 102 to 2304, top is 132 and bottom 102.
    const int top = static_cast<int>(screen.y - safe.yMax());
    const int bottom = static_cast<int>(safe.y);
    auto pad = [&](engine::LayoutGroup* group) {
        if (!group) return;
        if (applyLeftSafeArea && left > 0) group->padding.left = left;
        if (applyRightSafeArea && right > 0) group->padding.right = right;
        if (applyTopSafeArea && top > 0) group->padding.top = top;
        if (applyBottomSafeArea && bottom > 0) group->padding.bottom = bottom;
        group->node().markLayoutDirty();
    };
    pad(node().getComponent<engine::HorizontalLayoutGroup>());
    pad(node().getComponent<engine::VerticalLayoutGroup>());
}

} // namespace game
