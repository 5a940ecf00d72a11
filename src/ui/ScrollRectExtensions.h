#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
class ScrollRect;
} // namespace engine

namespace game {

// Moves a scroll view's content so that a given child stands at a given place. Both lay the
// scroll view out first, stop its glide and replace any running move of its content; the
// animated form takes kDuration with easeOutSine. Only the axes the view scrolls on move.
class ScrollRectExtensions {
public:
    static constexpr float kDuration = 0.2f;

    // Puts the child's pivot at `offset` from the view's top-left corner (x right, y up, in the
    // view's units; a point inside the view has offset.y <= 0).
    static void ScrollTo(engine::ScrollRect& scrollRect, engine::Node& child, bool animate, engine::Vec2 offset);
    // Nothing when the child lies wholly inside the view; otherwise moves its centre as close
    // to the view's centre as the content's edges allow (the content never leaves the view).
    static void MoveToVisible(engine::ScrollRect& scrollRect, engine::Node& child, bool animate);
};

} // namespace game
