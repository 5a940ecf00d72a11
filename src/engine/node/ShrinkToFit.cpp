/*
 * Computes one even scale from the parent's rectangle and the node's unscaled one, and writes it
 * only when it differs noticeably from the current one.
 */
#include "engine/node/ShrinkToFit.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ShrinkToFit::setLayout(int axis) {
    if (axis != 1) return;  // both sizes are settled once the heights are
    Node* parent = node().parent();
    if (!parent) return;
    const Rect room = parent->ownRect();
    const Rect need = node().ownRect();  // unscaled
    float scale = 1.0f;
    // A 400 by 300 node in a 200 by 200 room takes 0.5 from its width; its height would allow
    // 0.67, so 0.5 stays.
    if (need.width > room.width && need.width > 0 && room.width > 0) scale = room.width / need.width;
    if (need.height > room.height && need.height > 0 && room.height > 0)
        scale = std::min(scale, room.height / need.height);
    RectTransform& r = node().drivenRect();
    if (std::fabs(r.localScale.x - scale) > 1e-4f || std::fabs(r.localScale.y - scale) > 1e-4f)
        r.localScale = {scale, scale, 1};
}

std::unique_ptr<Component> ShrinkToFit::clone() const { return std::make_unique<ShrinkToFit>(); }

} // namespace engine
