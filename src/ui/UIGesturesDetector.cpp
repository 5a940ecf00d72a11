/*
 * Turns pointer callbacks into touch phases for the registered listeners. touching_ gates them:
 * the first press or begin-drag opens a touch, the first end-drag or release closes it, and moves
 * outside that span are dropped.
 */
#include "ui/UIGesturesDetector.h"

#include "assets/ResolutionMonitor.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"

namespace game {

void UIGesturesDetector::onEnable() {
    // onEnable can run again after a disable, and the set-up must not be repeated then.
    if (prepared_) return;
    prepared_ = true;
    AddTouchesListener(this);
    mainCamera = ResolutionMonitor::Main();
    if (auto* group = node().getComponent<engine::CanvasGroup>()) group->ignoreParentGroups = true;
}

void UIGesturesDetector::Begin(const engine::PointerEventData& e, engine::Vec2 at) {
    if (touching_) return;
    touching_ = true;
    NotifyListeners({e.pointerId, at, TouchPhase::Began});
}

void UIGesturesDetector::End(const engine::PointerEventData& e) {
    if (!touching_) return;
    touching_ = false;
    NotifyListeners({e.pointerId, e.position, TouchPhase::Ended});
}

void UIGesturesDetector::OnPointerDown(engine::PointerEventData& e) { Begin(e, e.position); }

void UIGesturesDetector::OnBeginDrag(engine::PointerEventData& e) {
    Begin(e, e.pressPosition);
    // After an ordinary press Begin returns early, so this move is what reports the distance
    // already dragged.
    OnDrag(e);
}

void UIGesturesDetector::OnDrag(engine::PointerEventData& e) {
    if (touching_) NotifyListeners({e.pointerId, e.position, TouchPhase::Moved});
}

void UIGesturesDetector::OnEndDrag(engine::PointerEventData& e) { End(e); }

void UIGesturesDetector::OnPointerUp(engine::PointerEventData& e) { End(e); }

} // namespace game
