#pragma once
#include "engine/node/EventHandlers.h"
#include "ui/BaseGesturesDetector.h"

namespace engine {
struct PointerEventData;
}

namespace game {

// Taps and swipes of pointer events on a user-interface element: press, drag and release on
// the element become a touch's began, moved and ended, passed to every touch listener (the
// detector listens to itself, added when it first becomes active). Its touch duration never
// grows, so every swipe counts as fast enough. When first active it also makes its node's
// CanvasGroup (if any) ignore the groups above it and takes the main camera.
//
// A drag that a child hands on (a letter passes its drags to what lies below) arrives without
// a press: its begin-drag starts the touch at the press position and its end-drag ends it, so
// each touch has exactly one began and one ended whichever way it came.
class UIGesturesDetector : public BaseGesturesDetector,
                           public ITouchesListener,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnTouchBegan(const Touch& touch) override { HandleTouchBegan(ScreenToWorld(touch.position)); }
    void OnTouchMoved(const Touch& touch) override { HandleTouchMoved(ScreenToWorld(touch.position)); }
    void OnTouchEndedOrCanceled(const Touch& touch) override { HandleTouchEnded(ScreenToWorld(touch.position)); }

protected:
    void onEnable() override;

private:
    void Begin(const engine::PointerEventData& e, engine::Vec2 at);
    void End(const engine::PointerEventData& e);

    bool prepared_ = false;
    bool touching_ = false;
};

} // namespace game
