#pragma once
#include "engine/node/Component.h"
#include "engine/tween/Ease.h"

namespace game {

// Drives something along an easing curve (0 to 1 over 0 to 1) for `duration` seconds, one
// step per frame. The run is a routine of this behaviour: it stops with the object.
class BaseCurveAnimator : public engine::Behaviour {
public:
    engine::Ease curve = engine::Ease::OutBack;
    float duration = 0.4f;

    // Starts PlayCo().
    void Play();
    void StopAllActions();
    bool IsAnimating() const { return animationInProgress; }
    void SetIsAnimating(bool isAnimating) { animationInProgress = isAnimating; }

protected:
    // The base only waits one frame.
    virtual engine::Routine PlayCo();
    void onDestroy() override { StopAllActions(); }
    // The curve at `elapsed` seconds, clamped to the curve's end.
    float CurveAt(float elapsed) const;

    bool animationInProgress = false;
};

} // namespace game
