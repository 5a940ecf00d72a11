#include "mascot/BaseCurveAnimator.h"

#include <algorithm>

namespace game {

void BaseCurveAnimator::Play() { startRoutine(PlayCo()); }

void BaseCurveAnimator::StopAllActions() {
    stopAllRoutines();
    animationInProgress = false;
}

engine::Routine BaseCurveAnimator::PlayCo() {
    auto frame = engine::nextFrame();
    co_await frame;
}

float BaseCurveAnimator::CurveAt(float elapsed) const {
    // The last step usually lands past the end; a curve is held at its last value there, and
    // a zero duration means the end at once.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return engine::evaluate(curve, t);
}

} // namespace game
