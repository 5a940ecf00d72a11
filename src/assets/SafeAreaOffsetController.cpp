/*
 * Converts the top inset from pixels to canvas units and lowers the node by it, with a flag that
 * stops a second call from lowering it again.
 */
#include "assets/SafeAreaOffsetController.h"

#include "assets/ScreenHelper.h"
#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/SafeArea.h"

namespace game {

void SafeAreaOffsetController::Adjust() {
    if (safeAreaAdjusted) return;
    const engine::Node* full = fullscreenCanvasRectTransform.get();
    if (!full)
        if (const engine::Canvas* c = engine::canvasOf(node())) full = &c->node();
    if (!full) return;
    engine::Vec2 screen = ScreenHelper::ScreenSizeFor(node());
    if (screen.y <= 0) return;
    engine::Rect safe = engine::SafeArea::safeRect(screen);
    float topInsetPx = screen.y - safe.height - safe.y;
    // With a 132 px inset, a 2436 px high screen, a canvas 1218 units high and a factor of 1, the
    // panel moves down 66 units.
    float down = topInsetPx * (full->ownRect().height / screen.y) * topSafeAreaOffsetK;
    engine::Vec2 p = node().anchoredPosition();
    node().setAnchoredPosition({p.x, p.y - down});
    safeAreaAdjusted = true;
}

} // namespace game
