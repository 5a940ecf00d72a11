#pragma once
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"

namespace engine {
struct PointerEventData;
}

namespace game {

// Reports a slide on a user-interface element: a drag that begins on it and is released at
// least slideActivationThreshold away (straight-line distance in viewport units, 0..1 of the
// screen on each axis). The release of the primary pointer is watched every frame, so a slide
// counts wherever the finger lifts. Viewport positions come from the element's canvas (the
// camera of this engine's user interface).
class SlideUIElementHandler : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::Signal<> DidSlide;
    float slideActivationThreshold = 0.1f;

    bool dragging = false;
    engine::Vec2 beginDragMousePos{0, 0};  // viewport

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

protected:
    void update() override;
    void onDisable() override { dragging = false; }

private:
    engine::Vec2 toViewport(engine::Vec2 pixels) const;
    int pointerId_ = 0;
    engine::Vec2 lastPos_{0, 0};  // viewport
};

} // namespace game
