/*
 * Follows one primary-pointer drag and emits DidSlide on release if it ended far enough from its
 * start. Drag events and per-frame polling both refresh the last position, and update decides once
 * the pointer is no longer pressed.
 */
#include "ui/SlideUIElementHandler.h"

#include "assets/ScreenHelper.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"

namespace game {

engine::Vec2 SlideUIElementHandler::toViewport(engine::Vec2 px) const {
    engine::Vec2 screen = ScreenHelper::ScreenSizeFor(node());
    // Avoids dividing by zero. On a 1080 by 1920 screen, pixel (540, 480) becomes (0.5, 0.75).
    if (screen.x <= 0 || screen.y <= 0) return {0, 0};
    // Window pixels are y-down; viewport coordinates are y-up.
    return {px.x / screen.x, 1.0f - px.y / screen.y};
}

void SlideUIElementHandler::OnBeginDrag(engine::PointerEventData& e) {
    // The primary pointer only (the mouse, or the first finger).
    if (e.pointerId != 0) return;
    pointerId_ = e.pointerId;
    beginDragMousePos = toViewport(e.position);
    lastPos_ = toViewport(e.position);
    dragging = true;
}

void SlideUIElementHandler::OnDrag(engine::PointerEventData& e) {
    if (dragging && e.pointerId == pointerId_) lastPos_ = toViewport(e.position);
}

void SlideUIElementHandler::update() {
    if (!dragging) return;
    engine::EventSystem* es = engine::EventSystem::current();
    const engine::PointerEventData* p = es ? es->pointer(pointerId_) : nullptr;
    if (p && p->pressed) {
        lastPos_ = toViewport(p->position);
        return;
    }
    // Cleared before emitting, so one drag reports at most once.
    dragging = false;
    if ((lastPos_ - beginDragMousePos).length() >= slideActivationThreshold) DidSlide.emit();
}

} // namespace game
