/*
 * Places a speech bubble beside a target point and pops it in and out by tweening its scale. The
 * target's screen area selects one tail, the bubble's pivot and an offset; Show applies these,
 * moves the bubble and starts the tweens. PointAt redoes the placement for a new point without
 * touching the tweens, and RestingRect measures the bubble as if the pop were over. Both set the
 * scale to 1 for the measurement and put it back, so a running pop is not disturbed.
 */
#include "ui/PopupPopAnimator.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game {

engine::Node& PopupPopAnimator::bubble() const {
    if (engine::Node* n = rectTransform.get()) return *n;
    return node();
}

// A forced area wins over the measured one. Otherwise the target is turned into fractions of the
// canvas size: x = 250 on a canvas 1000 wide gives 0.25. Without a canvas, or with an empty one,
// the result is Invalid.
ScreenArea PopupPopAnimator::TargetScreenArea() const {
    if (forcedScreenArea != ScreenArea::Invalid) return forcedScreenArea;
    const engine::Canvas* canvas = engine::canvasOf(bubble());
    if (!canvas) return ScreenArea::Invalid;
    engine::Vec2 size = canvas->size();
    if (size.x <= 0 || size.y <= 0) return ScreenArea::Invalid;
    return ScreenAreaForViewportPoint({targetWorldPosition.x / size.x, targetWorldPosition.y / size.y});
}

void PopupPopAnimator::ApplyTailAndPivot(ScreenArea screenArea) {
    int area = static_cast<int>(screenArea);
    // An area outside 1 to 9 leaves the tails, pivot and offset as they were.
    if (area < 1 || area > 9) return;
    // This is a world size, so it follows the bubble's current scale. Show therefore calls this
    // before shrinking the bubble, and PointAt after setting the scale to 1. Without tail 0 the
    // offset is zero.
    engine::Rect tail0 = tails[0] ? tails[0]->worldRect() : engine::Rect{};
    const float w = tail0.width, h = tail0.height;
    int shown;
    engine::Vec2 pivot;
    switch (static_cast<ScreenArea>(area)) {
    case ScreenArea::MiddleBottom:
    case ScreenArea::Middle:
        shown = 3, pivot = {0.5f, 0}, offset = {0, h};
        break;
    case ScreenArea::BottomRight:
    case ScreenArea::MiddleRight:
    case ScreenArea::TopRight:
        shown = 2, pivot = {1, 0.5f}, offset = {-w, 0};
        break;
    case ScreenArea::MiddleTop:
        shown = 1, pivot = {0.5f, 1}, offset = {0, -h};
        break;
    default:  // BottomLeft, MiddleLeft, TopLeft
        shown = 0, pivot = {0, 0.5f}, offset = {w, 0};
        break;
    }
    for (int i = 0; i < 4; ++i)
        if (engine::Node* t = tails[static_cast<std::size_t>(i)].get()) {
            t->setActive(i == shown);
            // The top and bottom tails stand in the rim's middle unless PointAt slid them.
            if (i == 1 || i == 3) t->rect().anchoredPosition.x = 0;
        }
    // The pivot lies on the edge facing the target, so the bubble grows out of that edge.
    bubble().rect().pivot = pivot;
}

engine::Rect PopupPopAnimator::RestingRect() const {
    engine::Node& b = bubble();
    const engine::Vec3 scale = b.rect().localScale;
    b.rect().localScale = {1, 1, 1};
    engine::forceLayout(b);
    const engine::Rect r = b.worldRect();
    b.rect().localScale = scale;
    return r;
}

// The bubble is first placed without a shift, because its overhang can only be measured once the
// new pivot and offset are in force.
void PopupPopAnimator::PointAt(engine::Vec2 worldPos, ScreenArea area, float margin) {
    engine::Node& b = bubble();
    const engine::Vec3 scale = b.rect().localScale;
    b.rect().localScale = {1, 1, 1};
    engine::forceLayout(b);
    targetWorldPosition = worldPos;
    ApplyTailAndPivot(area);
    b.setWorldPosition(worldPos + offset);
    const engine::Rect r = b.worldRect();
    float shift = 0;
    if (const engine::Canvas* canvas = engine::canvasOf(b)) {
        const engine::Rect screen = canvas->node().worldRect();
        // With a screen from 0 to 1000, a margin of 20 and a right edge at 1030, the shift is -50.
        // The left edge is checked last, so it wins when the bubble is too wide for both margins.
        if (r.xMax() > screen.xMax() - margin) shift = screen.xMax() - margin - r.xMax();
        if (r.x + shift < screen.x + margin) shift = screen.x + margin - r.x;
    }
    b.setWorldPosition(worldPos + offset + engine::Vec2{shift, 0});
    // Tails 0 and 2 on the sides give -1 and are not slid, since the shift is horizontal.
    const int shown = area == ScreenArea::MiddleTop ? 1 : area == ScreenArea::MiddleBottom || area == ScreenArea::Middle ? 3 : -1;
    if (engine::Node* t = shown >= 0 ? tails[static_cast<std::size_t>(shown)].get() : nullptr) {
        // The shift is in world units but the tail's position is in the bubble's own units, hence
        // the division. A shift of -50 at one world unit per own unit moves the tail by +50, back
        // to the point.
        const float units = b.rect().sizeDelta.x > 0 ? r.width / b.rect().sizeDelta.x : 1;
        // A bubble 600 wide lets the tail slide 230 either way; at 140 or less it stays in the
        // middle.
        const float room = std::max(0.0f, b.rect().sizeDelta.x * 0.5f - 70);  // clear of the rounded corners
        t->rect().anchoredPosition.x = std::clamp(-shift / units, -room, room);
    }
    b.rect().localScale = scale;
}

void PopupPopAnimator::Show(std::function<void()> callback) {
    engine::Node& b = bubble();
    ApplyTailAndPivot();
    b.setWorldPosition(targetWorldPosition + offset);
    // Tweens left from an earlier Show or Hide would fight the new ones over the scale.
    engine::tweens().kill(b, engine::TweenEnd::Drop);
    b.rect().localScale = {0.1f, 0.1f, 0.1f};
    isAnimating = true;
    auto& tw = engine::tweens();
    // Three tweens queued by delay: stretch tall until 0.2 s, squash wide until 0.3 s, settle at
    // full size by 0.35 s.
    tw.to(b, engine::TweenProperty::LocalScale, engine::Vec3{0.9f, 1.1f, 1}, 0.2f).ease(engine::Ease::OutSine);
    tw.to(b, engine::TweenProperty::LocalScale, engine::Vec3{1.05f, 0.95f, 1}, 0.1f).delay(0.2f).ease(engine::Ease::InSine);
    engine::WeakRef<PopupPopAnimator> self(this);
    tw.to(b, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, 0.05f)
        .delay(0.3f)
        .ease(engine::Ease::InOutCubic)
        .onComplete([self, callback] {
            // The callback runs while isAnimating is still true. It may destroy the animator, so
            // the weak reference is read afterwards.
            if (callback) callback();
            if (auto* a = self.get()) a->isAnimating = false;
        });
}

void PopupPopAnimator::Hide(std::function<void()> callback) {
    engine::Node& b = bubble();
    isAnimating = true;
    engine::tweens().kill(b, engine::TweenEnd::Drop);
    engine::WeakRef<PopupPopAnimator> self(this);
    engine::tweens()
        .to(b, engine::TweenProperty::LocalScale, engine::Vec3{0.01f, 0.01f, 0.01f}, 0.2f)
        .ease(engine::Ease::InCubic)
        .onComplete([self, callback] {
            // Unlike in Show, the flag is cleared first, so the callback sees an animator at rest.
            if (auto* a = self.get()) a->isAnimating = false;
            if (callback) callback();
        });
    // When the bubble is the animator's own node, its tweens were already dropped above, and a
    // second kill would take the new shrink tween with them.
    if (&b != &node()) engine::tweens().kill(node(), engine::TweenEnd::Drop);
    engine::tweens().to(node(), engine::TweenProperty::Alpha, 0.0f, 0.2f);
}

} // namespace game
