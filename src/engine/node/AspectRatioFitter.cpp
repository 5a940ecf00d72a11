/*
 * Writes sizes into the node's driven rectangle, one axis per setLayout() call, 0 being horizontal
 * and 1 vertical. A wanted size is turned into a sizeDelta that allows for the parent's size and
 * the anchors.
 */
#include "engine/node/AspectRatioFitter.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"

#include <cmath>

namespace engine {

void AspectRatioFitter::setLayout(int axis) {
    if (aspectMode == AspectMode::None) return;
    // Negating the comparison also catches NaN, which fails every comparison.
    if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) {
        Log::error("AspectRatioFitter on '" + node().path() + "': aspect ratio must be above 0; left as it is");
        return;
    }
    RectTransform& r = node().drivenRect();
    Vec2 parentSize{0, 0};
    // A space root is measured against a zero parent, so its sizeDelta is its whole size.
    if (!node().isSpaceRoot()) {
        Rect pr = node().parent()->ownRect();
        parentSize = {pr.width, pr.height};
    }
    // Size is parent size times anchor span plus sizeDelta, solved here for sizeDelta: 300 wide in
    // a parent of 400 with anchors 0.25 to 0.75 gives 300 - 200 = 100.
    auto sizeDeltaFor = [&](float size, int ax) {
        float span = ax == 0 ? r.anchorMax.x - r.anchorMin.x : r.anchorMax.y - r.anchorMin.y;
        return size - (ax == 0 ? parentSize.x : parentSize.y) * span;
    };
    switch (aspectMode) {
    case AspectMode::None: break;
    case AspectMode::HeightControlsWidth:
        // Width follows height: settled in the first (horizontal) pass from the current height.
        if (axis == 0) r.sizeDelta.x = sizeDeltaFor(node().ownRect().height * aspectRatio, 0);
        break;
    case AspectMode::WidthControlsHeight:
        // Waits for the vertical pass, when the width is settled.
        if (axis == 1) r.sizeDelta.y = sizeDeltaFor(node().ownRect().width / aspectRatio, 1);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = {0, 0};
        // Too wide a parent: fit by its height (envelope: by its width), and the other way round.
        bool parentWider = parentSize.y * aspectRatio < parentSize.x;
        // With ratio 1 in a 200 by 100 parent, parentWider is true: fitting sets sizeDelta.x to
        // 100 - 200 = -100 (100 by 100), enveloping sets sizeDelta.y to 200 - 100 = 100 (200 by
        // 200).
        if (parentWider != (aspectMode == AspectMode::FitInParent)) r.sizeDelta.y = sizeDeltaFor(parentSize.x / aspectRatio, 1);
        else r.sizeDelta.x = sizeDeltaFor(parentSize.y * aspectRatio, 0);
        break;
    }
    }
}

std::unique_ptr<Component> AspectRatioFitter::clone() const {
    auto c = std::make_unique<AspectRatioFitter>();
    c->aspectMode = aspectMode;
    c->aspectRatio = aspectRatio;
    return c;
}

} // namespace engine
