#pragma once
#include "map/IAnimatedElement.h"

namespace engine {
class Image;
}

namespace game {

// An art element that fades in. Its picture is the Image on its own node (graphics below it
// fade with it through the node's CanvasGroup when it has one).
class AnimatedElementOnMap : public IAnimatedElement {
public:
    float showUpTime = 0.8f;  // seconds

    // Alpha 0 at once.
    void Hide() override;
    void SetShowUpTime(float time) override { showUpTime = time; }
    // Logs "ShowUp"; waits frame by frame until the image has its picture, fades to alpha 1
    // over showUpTime, then starts Animate() on this element when asked.
    engine::Routine ShowUp(bool animateAfterShowUp) override;
    // The plain element: logs "Animate" and waits one frame.
    engine::Routine Animate() override;
    engine::Vec2 GetAnchoredPosition() const override;

protected:
    engine::Image* image() const;
};

// A variant that keeps living after it has shown up: a slow breathing scale and a gentle sway,
// endless, owned by the element (they end with it).
class BreathingElementOnMap : public AnimatedElementOnMap {
public:
    float breathScale = 1.05f;
    float breathTime = 1.6f;  // seconds for one swell
    float swayDegrees = 3.0f;

    engine::Routine Animate() override;
};

} // namespace game
