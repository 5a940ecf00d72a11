#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"

#include <string>

namespace engine {

class Node;

// A scroll view: dragging moves `content` inside `viewport` (default: the scroll view's own
// node); released, the content glides on with its velocity, slowed by decelerationRate (the
// share of velocity left after one second), and is pulled back inside the view (Elastic) or
// never leaves it (Clamped). Velocity and content position are in the content's anchored
// units (canvas units) per second. Moves on unscaled time, so it scrolls while the game is
// paused. The content should be a direct child of the viewport with scale 1.
//
// The viewport takes pointer hits wherever no child does (EventSystem), so a drag scrolls
// from anywhere in the view. A mouse wheel moves the content by scrollSensitivity per notch,
// never past its edges. While the content overflows the view, a thin bar along the view's far
// edge shows how much there is and where the view stands: without it a list whose last
// visible row happens to end at the view's edge looks complete.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    // Hidden: for views that are a world to roam (a map), not a list.
    enum class ScrollBar { Shown, Hidden };
    // Name of the bar's node, the view's last child while the content overflows.
    static constexpr const char* kScrollBarName = "ScrollBar";

    ScrollRect() : Behaviour(kKindScrollView) {}

    WeakRef<Node> content;
    WeakRef<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the pull-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 120.0f;  // canvas units per wheel notch
    ScrollBar scrollBar = ScrollBar::Shown;
    // A dark thumb edged in light, drawn as given (past the appearance filter), so that it shows
    // on light and dark art alike.
    Color scrollBarColor{0.27f, 0.19f, 0.15f, 0.75f};
    Color scrollBarEdgeColor{1.0f, 1.0f, 1.0f, 0.8f};
    float scrollBarWidth = 14.0f;  // canvas units, edge included
    // Raised with normalizedPosition() whenever the content moved or the bounds changed.
    Signal<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    // 0 = left / bottom edge of the content at the view's edge, 1 = right / top.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 anchoredPosition);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Layout pass / tests: the content's rectangle and the view's, in the view's own space.
    void updateBounds();
    Rect viewBounds() const { return viewBounds_; }
    Rect contentBounds() const { return contentBounds_; }

    // Copies the settings; content and viewport links are found again in the copy by their
    // place below the scroll view. Listeners are not copied.
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    Node* viewNode() const;
    // How far the content must move (in view space) to be back inside, after moving by delta.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 p);
    // Shows, places or hides the bar for the bounds just measured.
    void updateScrollBar();

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{0, 0};
    Vec2 contentStartPosition_{0, 0};
    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{0, 0};
    bool hasPrev_ = false;
    std::string contentPath_, viewportPath_;  // a clone's links, resolved in awake
    WeakRef<Node> bar_;
};

} // namespace engine
