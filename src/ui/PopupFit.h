#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// Shrinks a popup's body, evenly and never past its own size, so that all of it (the panel and
// what stands out of it: the ribbon, the close button) fits in the popup's root below the
// screen's top safe edge: in a short window the root ends above the banner's band, and a popup
// built for a phone's height would reach past the top. On the popup's root, next to its scale
// animator, which grows the body to fitScale(). Light rays (turned nodes) and what a clipped
// list holds beyond its clip do not count.
class PopupFit : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> popupBody;
    float margin = 12;  // canvas units kept free on every side

    // Measures again and returns the scale the body should stand at (at most 1).
    float Measure();
    float fitScale() const { return fit_; }

    // The largest scale (at most 1) at which `content` (a rectangle around the pivot `pivot`,
    // at scale 1) scaled about the pivot stays inside `room`.
    static float ScaleToFit(engine::Rect content, engine::Vec2 pivot, engine::Rect room);

protected:
    void lateUpdate() override;

private:
    float fit_ = 1;
    engine::Rect room_{0, 0, -1, -1};  // the room last measured in
};

} // namespace game
