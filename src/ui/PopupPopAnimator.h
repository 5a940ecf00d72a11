#pragma once
#include "core/ScreenArea.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "ui/IPopupAnimator.h"

#include <array>

namespace game {

// A speech bubble that pops out next to a point, with the tail on the side facing it. Points
// are in the bubble's canvas space (world space); the screen area of a point is found in that
// canvas (thirds of its rectangle), which plays the role of the camera's viewport.
//
//   area of the point                          tail  pivot      offset   bubble lies
//   MiddleBottom, Middle                        3    (0.5, 0)   (0, h)   above the point
//   BottomRight, MiddleRight, TopRight          2    (1, 0.5)   (-w, 0)  left of it
//   MiddleTop                                   1    (0.5, 1)   (0, -h)  below it
//   BottomLeft, MiddleLeft, TopLeft             0    (0, 0.5)   (w, 0)   right of it
// (w, h: world size of tail 0's rectangle.)
class PopupPopAnimator : public engine::Behaviour, public IPopupAnimator {
public:
    std::array<engine::WeakRef<engine::Node>, 4> tails;
    engine::Vec2 targetWorldPosition{0, 0};
    engine::Vec2 offset{0, 0};
    // The bubble's own rectangle; null: the animator's node.
    engine::WeakRef<engine::Node> rectTransform;
    ScreenArea forcedScreenArea = ScreenArea::Invalid;  // Invalid: from the target point

    // Before Show.
    void SetTargetWorldPosition(engine::Vec2 worldPos) { targetWorldPosition = worldPos; }
    void SetForcedScreenArea(ScreenArea area) { forcedScreenArea = area; }

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    bool IsAnimating() const override { return isAnimating; }

    // The area Show uses for the current target (forced or measured).
    ScreenArea TargetScreenArea() const;

    // Moves a bubble that is showing (or shown) to point at `worldPos` from the side `area`
    // gives (as in the table), kept `margin` inside its canvas sideways: the tail slides along
    // the rim to stay at the point. The pop in progress goes on.
    void PointAt(engine::Vec2 worldPos, ScreenArea area, float margin);
    // The bubble's world rectangle at its full size (also while it pops), without the tail.
    engine::Rect RestingRect() const;

private:
    engine::Node& bubble() const;
    void ApplyTailAndPivot() { ApplyTailAndPivot(TargetScreenArea()); }
    void ApplyTailAndPivot(ScreenArea area);
    bool isAnimating = false;
};

} // namespace game
