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
// CanvasGroup (if any) ignore the groups above it.
class UIGesturesDetector : public BaseGesturesDetector,
                           public ITouchesListener,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnTouchBegan(const Touch& touch) override { HandleTouchBegan(ScreenToWorld(touch.position)); }
    void OnTouchMoved(const Touch& touch) override { HandleTouchMoved(ScreenToWorld(touch.position)); }
    void OnTouchEndedOrCanceled(const Touch& touch) override { HandleTouchEnded(ScreenToWorld(touch.position)); }

protected:
    void onEnable() override;

private:
    bool prepared_ = false;
};

} // namespace game
