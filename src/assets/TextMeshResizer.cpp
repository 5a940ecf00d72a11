/*
 * Compares the text box's width with the node's own and, when they differ, copies the node's size
 * to the box.
 */
#include "assets/TextMeshResizer.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

bool TextMeshResizer::Check() {
    engine::Node* box = textBox.get();
    if (!box) return false;
    const engine::Rect own = node().ownRect();
    const float boxWidth = box->ownRect().width;
    const float limit = std::max(1e-6f * std::max(std::fabs(boxWidth), std::fabs(own.width)),
                                 8.0f * std::numeric_limits<float>::min());
    // Only widths are compared, so a change of height alone leaves the box as it is.
    if (std::fabs(boxWidth - own.width) <= limit) return false;
    engine::RectTransform& r = box->rect();
    // With both anchors at one point, sizeDelta is the box's actual size.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {own.width, own.height};
    engine::Log::message("Size delta: (" + std::to_string(own.width) + ", " + std::to_string(own.height) + ")");
    return true;
}

} // namespace game
