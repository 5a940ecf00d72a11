#pragma once
#include "engine/core/Math.h"
#include "ui/BaseGesturesDetector.h"

namespace engine {
class Canvas;
}

namespace game {

// Taps and swipes of screen touches that do not start on the user interface. Each frame it
// reads the frame's pointer events: a touch that goes down where no user-interface element is
// hit is followed to its end (wherever it moves meanwhile), its duration growing by the frame
// time; other pointers are ignored while it lasts. Every followed touch also reaches the touch
// listeners.
class GesturesDetector : public BaseGesturesDetector {
public:
    bool TouchInAction() const { return touchInAction; }

    // An element of `canvas` is hit at this window pixel.
    static bool IsPointOverUIObject(const engine::Canvas& canvas, engine::Vec2 screenPosition);
    // Any user-interface element is hit there.
    static bool IsPointOverAnyUIObject(engine::Vec2 screenPosition);

protected:
    void update() override;
    void onDisable() override;

private:
    bool touchInAction = false;
    int fingerId_ = -1;
    engine::Vec2 lastPosition_{0, 0};
};

} // namespace game
