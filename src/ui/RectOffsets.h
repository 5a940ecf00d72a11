#pragma once
#include "engine/core/Math.h"
#include "engine/node/Node.h"

namespace game {

// The edges of a rectangle relative to its anchors, as the UI engines name them: offsetMin is
// the lower-left corner's distance from the lower-left anchor, offsetMax the upper-right
// corner's from the upper-right anchor. Setting one edge pair keeps the other where it is.
inline engine::Vec2 OffsetMin(const engine::RectTransform& r) {
    return r.anchoredPosition - r.sizeDelta * r.pivot;
}
inline engine::Vec2 OffsetMax(const engine::RectTransform& r) {
    return r.anchoredPosition + r.sizeDelta * (engine::Vec2{1, 1} - r.pivot);
}
inline void SetOffsetMin(engine::Node& node, engine::Vec2 value) {
    engine::RectTransform& r = node.rect();
    engine::Vec2 d = value - OffsetMin(r);
    r.sizeDelta -= d;
    r.anchoredPosition += d * (engine::Vec2{1, 1} - r.pivot);
}
inline void SetOffsetMax(engine::Node& node, engine::Vec2 value) {
    engine::RectTransform& r = node.rect();
    engine::Vec2 d = value - OffsetMax(r);
    r.sizeDelta += d;
    r.anchoredPosition += d * r.pivot;
}

} // namespace game
