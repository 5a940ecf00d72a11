#include "engine/node/ScreenFill.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"

#include <cmath>

namespace engine {

void ScreenFill::setLayout(int axis) {
    if (axis != 0) return;
    const Canvas* canvas = canvasOf(node());
    Node* parent = node().parent();
    if (!canvas || !parent) return;
    RectTransform& r = node().drivenRect();
    r.anchorMin.x = 0;
    r.anchorMax.x = 1;
    // The parent is placed already (placing runs top-down); its world rectangle and scale turn
    // the screen's edges into offsets from the parent's sides.
    const Rect p = parent->worldRect();
    float sx = std::fabs(parent->worldScale().x);
    if (sx <= 0) sx = 1.0f;
    const float offMin = (canvas->screenLeft() - p.x) / sx;
    const float offMax = (canvas->screenRight() - p.xMax()) / sx;
    r.sizeDelta.x = offMax - offMin;
    r.anchoredPosition.x = offMin + r.sizeDelta.x * r.pivot.x;
}

std::unique_ptr<Component> ScreenFill::clone() const { return std::make_unique<ScreenFill>(); }

} // namespace engine
