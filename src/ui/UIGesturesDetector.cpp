/*
 * Turns pointer events into touches that keep the pointer's id and position, and sends them to the
 * listeners; this object is one of them, and its own touch handlers convert the position and run
 * the gesture handling.
 */
#include "ui/UIGesturesDetector.h"

#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"

namespace game {

void UIGesturesDetector::onEnable() {
    if (prepared_) return;
    // Keeps later enables from registering this listener again.
    prepared_ = true;
    AddTouchesListener(this);
    if (auto* group = node().getComponent<engine::CanvasGroup>()) group->ignoreParentGroups = true;
}

void UIGesturesDetector::OnPointerDown(engine::PointerEventData& e) {
    NotifyListeners({e.pointerId, e.position, TouchPhase::Began});
}

void UIGesturesDetector::OnDrag(engine::PointerEventData& e) {
    NotifyListeners({e.pointerId, e.position, TouchPhase::Moved});
}

void UIGesturesDetector::OnPointerUp(engine::PointerEventData& e) {
    NotifyListeners({e.pointerId, e.position, TouchPhase::Ended});
}

} // namespace game
