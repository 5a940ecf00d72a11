/*
 * Scrolls a content node inside a view by changing its anchoredPosition, from drags, wheel turns
 * and a per-frame step of spring and glide. updateBounds measures both rectangles in the view's
 * space; calculateOffset works only from those stored values, so they must be fresh before it is
 * asked how far the content has to move to cover the view again. The pointer handlers move the
 * content at once, while lateUpdate continues the motion after release, reports changes and
 * finally places the scroll bar.
 */
#include "engine/node/ScrollRect.h"

#include "engine/World.h"
#include "engine/node/Image.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The usual critically damped spring towards target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite for a smoothTime of 0. velocity is both input and output: the
    // caller has to pass it back next frame for the motion to continue.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame, so a big step cannot
    // make the spring explode. For x = 1 it gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Equal answers mean the step reached or passed the target, from either side. Going from 10 to
    // 0 with out = -0.5, both tests are false, so the result lands on 0 and the velocity ends at
    // 0.
    if ((originalTo - current > 0.0f) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0.0f;
    }
    return out;
}

// Resistance when dragged past an edge: the further out, the less it follows.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overshoot and approaches viewSize without reaching it: in a
    // view of 100, a pull of 100 past the edge shows as about 35.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float get(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
float& axisOf(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

} // namespace

Node* ScrollRect::viewNode() const {
    if (Node* v = viewport.get()) return v;
    return &node();
}

// Resolves the paths that clone() stored, relative to this node, so the copied children have to be
// in place by now. A reference that is already set wins over its path.
void ScrollRect::awake() {
    if (!contentPath_.empty() && !content) content = node().find(contentPath_);
    if (!viewportPath_.empty() && !viewport) viewport = node().find(viewportPath_);
    contentPath_.clear();
    viewportPath_.clear();
}

// Makes the next lateUpdate take a new baseline, so enabling neither emits onValueChanged nor
// derives a velocity from an old position.
void ScrollRect::onEnable() { hasPrev_ = false; }

// A drag cut short by disabling must not leave dragging_ set: that would block the wheel, the
// spring and the glide after the next enable.
void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// Without content both bounds are equal, so calculateOffset finds nothing to correct.
void ScrollRect::updateBounds() {
    Node* view = viewNode();
    viewBounds_ = view->ownRect();
    Node* c = content.get();
    if (!c) {
        contentBounds_ = viewBounds_;
        return;
    }
    // The content's corners in the view's space.
    Rect own = c->ownRect();
    // The minimum and the absolute differences below keep the rectangle's size positive even when
    // a negative scale swaps the two corners.
    Vec2 a = view->worldToLocal(c->localToWorld({own.x, own.y}));
    Vec2 b = view->worldToLocal(c->localToWorld({own.xMax(), own.yMax()}));
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Content smaller than the view behaves as if it were as large, placed by its pivot.
    Vec2 pivot = c->rectValue().pivot;
    // A view of 300 with content of 200 leaves an excess of 100: pivot 0 extends the bounds to the
    // right only, pivot 1 to the left only, 0.5 by 50 on both sides.
    if (r.width < viewBounds_.width) {
        float excess = viewBounds_.width - r.width;
        r.x -= excess * pivot.x;
        r.width = viewBounds_.width;
    }
    if (r.height < viewBounds_.height) {
        float excess = viewBounds_.height - r.height;
        r.y -= excess * pivot.y;
        r.height = viewBounds_.height;
    }
    contentBounds_ = r;
}

// delta is a move not yet made; the result is the extra move that brings the content back to the
// edge. With the view at 0..400 and the content at -600..400, a delta of (0, -50) would put the
// top at 350, so offset.y is 50. The 0.001 margins keep rounding noise from counting as an
// overshoot, which would stop lateUpdate from coming to rest. An axis that does not scroll yields
// 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float minX = contentBounds_.x + delta.x, maxX = contentBounds_.xMax() + delta.x;
        float maxOffset = viewBounds_.xMax() - maxX;
        float minOffset = viewBounds_.x - minX;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minY = contentBounds_.y + delta.y, maxY = contentBounds_.yMax() + delta.y;
        float maxOffset = viewBounds_.yMax() - maxY;
        float minOffset = viewBounds_.y - minY;
        // Top edge first: a list shorter than its view sticks to the top.
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

Vec2 ScrollRect::contentPosition() const {
    Node* c = content.get();
    return c ? c->anchoredPosition() : Vec2{0, 0};
}

// Writes the position as given, ignoring the axis flags and the edges; the stored bounds stay old
// until the next updateBounds.
void ScrollRect::setContentPosition(Vec2 p) {
    if (Node* c = content.get()) c->setAnchoredPosition(p);
}

// Holds the axes that do not scroll at their current value. Returning early when nothing moves
// avoids marking the layout dirty, and the bounds are measured again so that callers can go on
// using them.
void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    Node* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->setAnchoredPosition(p);
    updateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

// OnDrag works from these two starting points instead of adding up deltas, so corrections at an
// edge do not accumulate and the content stays under the pointer once it is back in range.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    updateBounds();
    pointerStartLocal_ = e.localPosition(*viewNode());
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 local = e.localPosition(*viewNode());
    updateBounds();
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = calculateOffset(position - content->anchoredPosition());
    // This puts the content exactly on the edge, which is final for Clamped. Elastic then gives
    // part of the overshoot back: with an offset of -100 in a view of 100, subtracting
    // rubberDelta's -35 leaves the content about 35 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.height);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Node* c = content.get();
    if (!c || dragging_) return;
    updateBounds();
    Vec2 d = e.scrollDelta;
    // A plain wheel has only y: a view that scrolls sideways only takes it as x (down = right).
    if (horizontal && !vertical && d.x == 0) d.x = -d.y;
    // Content moves against the view: turning up (y > 0) brings what lies above into view.
    Vec2 position = c->anchoredPosition() + Vec2{-d.x, -d.y} * scrollSensitivity;
    // A wheel never stretches past an edge: there is no release to spring back from.
    position += calculateOffset(position - c->anchoredPosition());
    // Ends any remaining glide, which would otherwise carry the content on from where the wheel
    // put it.
    velocity_ = {0, 0};
    setContentAnchoredPosition(position);
}

void ScrollRect::updateScrollBar() {
    Node* view = viewNode();
    Node* bar = bar_.get();
    if (!bar && scrollBar == ScrollBar::Hidden) return;  // none made, none wanted
    if (!bar && view)
        for (auto& k : view->children())
            if (k->name() == kScrollBarName && !k->destroyRequested()) bar = k.get();  // a clone's copy
    // Half a unit of slack keeps rounding from showing a bar. There is one bar at most, and
    // vertical overflow takes precedence over horizontal.
    bool overflowsY = vertical && contentBounds_.height > viewBounds_.height + 0.5f;
    bool overflowsX = horizontal && !overflowsY && contentBounds_.width > viewBounds_.width + 0.5f;
    bool show = scrollBar == ScrollBar::Shown && (overflowsY || overflowsX) && viewBounds_.width > 0 &&
                viewBounds_.height > 0;
    if (!show) {
        if (bar && bar->activeSelf()) bar->setActive(false);
        return;
    }
    if (!bar) {
        bar = &view->addChild(kScrollBarName);
        // Keeps a layout group on the view from placing the bar as one of its items; with
        // raycastTarget off, the images do not take pointer hits from the rows beneath.
        bar->addComponent<LayoutElement>().ignoreLayout = true;
        bar->addComponent<Image>().raycastTarget = false;
        bar->rect().anchorMin = bar->rect().anchorMax = {0.5f, 0.5f};
        bar->rect().pivot = {0.5f, 0.5f};
        Node& thumb = bar->addChild("Thumb");
        thumb.addComponent<Image>().raycastTarget = false;
        thumb.rect().anchorMin = {0, 0};
        thumb.rect().anchorMax = {1, 1};
    }
    bar_ = bar;
    if (!bar->activeSelf()) bar->setActive(true);
    if (view->children().back().get() != bar) bar->setAsLastSibling();  // drawn over the rows
    // For a width of 10 the edge is 2: the thumb is inset by 2 on each side, and its corner radius
    // is 3 inside the bar's 5.
    const float edge = std::round(scrollBarWidth * 0.2f);
    if (auto* img = bar->getComponent<Image>()) {
        img->color = scrollBarEdgeColor;
        img->colourAsIs = true;
        img->cornerRadius = scrollBarWidth * 0.5f;
    }
    if (Node* thumb = bar->find("Thumb")) {
        if (!(thumb->rect().sizeDelta == Vec2{-2 * edge, -2 * edge})) thumb->rect().sizeDelta = {-2 * edge, -2 * edge};
        if (auto* img = thumb->getComponent<Image>()) {
            img->color = scrollBarColor;
            img->colourAsIs = true;
            img->cornerRadius = scrollBarWidth * 0.5f - edge;
        }
    }
    // The thumb's share of the track is the view's share of the content; it stays long
    // enough to see and to read as a bar rather than a dot.
    const int a = overflowsY ? 1 : 0;
    const float inset = scrollBarWidth;  // from the view's edges
    const float track = (a ? viewBounds_.height : viewBounds_.width) - 2 * inset;
    if (track <= 0) {
        bar->setActive(false);
        return;
    }
    const float csize = a ? contentBounds_.height : contentBounds_.width;
    const float vsize = a ? viewBounds_.height : viewBounds_.width;
    // With a view of 400, content of 1600 and a bar width of 10, the track is 380 and the length
    // 95. Content of 10000 would give about 15, raised to 40. The inner min keeps the lower limit
    // from exceeding the track in a tiny view, as clamp requires.
    const float length = std::clamp(track * vsize / csize, std::min(track, 4 * scrollBarWidth), track);
    const float cmin = a ? contentBounds_.y : contentBounds_.x;
    const float vmin = a ? viewBounds_.y : viewBounds_.x;
    // The overflow tests above guarantee a divisor greater than 0.5. The clamp holds the bar on
    // its track while elastic content is stretched past an edge.
    const float t = std::clamp((vmin - cmin) / (csize - vsize), 0.0f, 1.0f);  // 0 = bottom / left
    const float along = (a ? viewBounds_.y : viewBounds_.x) + inset + length * 0.5f + t * (track - length);
    // The bar's centre in the view's own space (origin at its pivot); the bar hangs from the
    // view's centre anchor, which sits at the middle of viewBounds_.
    const Vec2 centre{viewBounds_.x + viewBounds_.width * 0.5f, viewBounds_.y + viewBounds_.height * 0.5f};
    Vec2 pos, size;
    if (a) {
        pos = {viewBounds_.xMax() - inset * 0.5f - scrollBarWidth * 0.5f - centre.x, along - centre.y};
        size = {scrollBarWidth, length};
    } else {
        pos = {along - centre.x, viewBounds_.y + inset * 0.5f + scrollBarWidth * 0.5f - centre.y};
        size = {length, scrollBarWidth};
    }
    if (!(bar->rect().sizeDelta == size)) bar->rect().sizeDelta = size;
    if (!(bar->anchoredPosition() == pos)) bar->setAnchoredPosition(pos);
}

void ScrollRect::lateUpdate() {
    Node* c = content.get();
    if (!c) return;
    updateBounds();
    // Unscaled time keeps the spring and the glide running when the game's time is slowed or
    // stopped.
    const float dt = World::current().time().unscaledDeltaTime();
    Vec2 offset = calculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (!(offset == Vec2{0, 0}) || !(velocity_ == Vec2{0, 0}))) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Each axis chooses separately: one outside its edge springs back, while the other may
            // still glide.
            if (movementType == MovementType::Elastic && get(offset, a) != 0) {
                float speed = get(velocity_, a);
                float cur = get(c->anchoredPosition(), a);
                const float edge = cur + get(offset, a);
                axisOf(position, a) = smoothDamp(cur, edge, speed, elasticity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                    // The spring only creeps closer from here: land on the edge instead of
                    // moving by ever smaller fractions of a pixel for many frames.
                    if (std::fabs(edge - get(position, a)) < 0.5f) axisOf(position, a) = edge;
                }
                axisOf(velocity_, a) = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, so the slowdown
                // does not depend on the frame rate: at 0.25, a speed of 1000 falls to 500 in half
                // a second, whether in one frame or many. Speeds below 1 are cut to 0 so that the
                // motion ends.
                float v = get(velocity_, a) * std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                axisOf(velocity_, a) = v;
                axisOf(position, a) += v * dt;
            } else {
                axisOf(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 off = calculateOffset(position - c->anchoredPosition());
            position += off;
        }
        setContentAnchoredPosition(position);
    }
    // Has to run before prevPosition_ is updated below. The blend evens out jerky input: from
    // rest, a move of 10 in 0.02 s measures 500, and with t = 0.2 the velocity becomes 100. This
    // is the speed the glide starts with on release.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        float t = std::min(1.0f, dt * 10.0f);
        velocity_ = {lerp(velocity_.x, newVelocity.x, t), lerp(velocity_.y, newVelocity.y, t)};
    }
    // A resized view or content counts as a change too, since it alters the normalized position
    // even when the content did not move.
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        bool first = !hasPrev_;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
        if (!first) onValueChanged.emit(normalizedPosition());
    }
    updateScrollBar();
}

// 0 is the left or bottom end and 1 the right or top: content starting 600 below the view's
// bottom, with a range of 1200, gives 0.5. Values outside 0..1 occur while the content is
// stretched past an edge. An axis with nothing to scroll reports 0 or 1.
Vec2 ScrollRect::normalizedPosition() {
    updateBounds();
    Vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        float cmin = a == 0 ? contentBounds_.x : contentBounds_.y;
        float csize = a == 0 ? contentBounds_.width : contentBounds_.height;
        float vmin = a == 0 ? viewBounds_.x : viewBounds_.y;
        float vsize = a == 0 ? viewBounds_.width : viewBounds_.height;
        float range = csize - vsize;
        axisOf(out, a) = range <= 0 ? (vmin > cmin ? 1.0f : 0.0f) : (vmin - cmin) / range;
    }
    return out;
}

// Inverse of normalizedPosition: with a range of 1200 and the view's minimum at 0, p = 1 wants the
// content's minimum at -1200, so content now at -600 moves by -600. An axis without range keeps
// its place, and the velocity is cleared so that no glide leaves the requested position.
void ScrollRect::setNormalizedPosition(Vec2 p) {
    Node* c = content.get();
    if (!c) return;
    updateBounds();
    Vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float cmin = a == 0 ? contentBounds_.x : contentBounds_.y;
        float csize = a == 0 ? contentBounds_.width : contentBounds_.height;
        float vmin = a == 0 ? viewBounds_.x : viewBounds_.y;
        float vsize = a == 0 ? viewBounds_.width : viewBounds_.height;
        float range = csize - vsize;
        if (range <= 0) continue;
        float wantMin = vmin - get(p, a) * range;
        axisOf(pos, a) += wantMin - cmin;
    }
    setContentAnchoredPosition(pos);
    velocity_ = {0, 0};
}

// The references point into the original's subtree, so they travel as paths for awake() to look up
// in the copy. A target that is not below this node yields an empty path and stays unset.
// Listeners and motion are not carried over, and the copy finds its own bar by name in
// updateScrollBar.
std::unique_ptr<Component> ScrollRect::clone() const {
    auto s = std::make_unique<ScrollRect>();
    s->horizontal = horizontal;
    s->vertical = vertical;
    s->movementType = movementType;
    s->elasticity = elasticity;
    s->inertia = inertia;
    s->decelerationRate = decelerationRate;
    s->scrollSensitivity = scrollSensitivity;
    s->scrollBar = scrollBar;
    s->scrollBarColor = scrollBarColor;
    s->scrollBarEdgeColor = scrollBarEdgeColor;
    s->scrollBarWidth = scrollBarWidth;
    if (Node* c = content.get()) s->contentPath_ = c->pathFrom(node());
    if (Node* v = viewport.get()) s->viewportPath_ = v->pathFrom(node());
    return s;
}

} // namespace engine
