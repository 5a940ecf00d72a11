#include "ui/ScrollRectExtensions.h"

#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/ScrollRect.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game {
namespace {

using engine::Node;
using engine::Vec2;

// A move between two points of the view's own space, as a change of the content's anchored
// position (the content's parent may be a viewport below the scroll view).
Vec2 viewDeltaInContentParent(const Node& view, const Node& content, Vec2 from, Vec2 to) {
    const Node* parent = content.parent();
    if (!parent) return to - from;
    return parent->worldToLocal(view.localToWorld(to)) - parent->worldToLocal(view.localToWorld(from));
}

void moveContent(engine::ScrollRect& scrollRect, Node& content, Vec2 delta, bool animate) {
    Vec2 current = content.anchoredPosition();
    Vec2 target = current + delta;
    if (!scrollRect.horizontal) target.x = current.x;
    if (!scrollRect.vertical) target.y = current.y;
    // A glide or an earlier move would fight this one.
    scrollRect.StopMovement();
    engine::tweens().kill(content, engine::TweenEnd::Drop);
    if (!animate) {
        content.setAnchoredPosition(target);
        return;
    }
    engine::tweens()
        .to(content, engine::TweenProperty::AnchoredPosition, target, ScrollRectExtensions::kDuration)
        .ease(engine::Ease::OutSine);
}

} // namespace

void ScrollRectExtensions::ScrollTo(engine::ScrollRect& scrollRect, Node& child, bool animate, Vec2 offset) {
    Node* content = scrollRect.content.get();
    if (!content) return;
    Node& view = scrollRect.node();
    engine::forceLayout(view);
    engine::Rect own = view.ownRect();
    Vec2 topLeft{own.x, own.yMax()};
    Vec2 childInView = view.worldToLocal(child.worldPosition());
    moveContent(scrollRect, *content, viewDeltaInContentParent(view, *content, childInView, topLeft + offset), animate);
}

void ScrollRectExtensions::MoveToVisible(engine::ScrollRect& scrollRect, Node& child, bool animate) {
    Node* content = scrollRect.content.get();
    if (!content) return;
    Node& view = scrollRect.node();
    engine::forceLayout(view);
    engine::Rect viewWorld = view.worldRect();
    engine::Rect childWorld = child.worldRect();
    if (childWorld.x >= viewWorld.x && childWorld.xMax() <= viewWorld.xMax() && childWorld.y >= viewWorld.y &&
        childWorld.yMax() <= viewWorld.yMax())
        return;
    // Measured in the scroll view's own viewport space, where the scroll view keeps its bounds.
    scrollRect.updateBounds();
    engine::Rect vb = scrollRect.viewBounds();
    engine::Rect cb = scrollRect.contentBounds();
    Node* viewport = scrollRect.viewport.get() ? scrollRect.viewport.get() : &view;
    Vec2 childCentre = viewport->worldToLocal(childWorld.center());
    Vec2 delta = vb.center() - childCentre;
    delta.x = std::clamp(delta.x, std::min(0.0f, vb.xMax() - cb.xMax()), std::max(0.0f, vb.x - cb.x));
    delta.y = std::clamp(delta.y, std::min(0.0f, vb.yMax() - cb.yMax()), std::max(0.0f, vb.y - cb.y));
    moveContent(scrollRect, *content, viewDeltaInContentParent(*viewport, *content, {0, 0}, delta), animate);
}

} // namespace game
