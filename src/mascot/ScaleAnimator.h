#pragma once
#include "engine/core/Math.h"
#include "mascot/BaseCurveAnimator.h"

namespace game {

// Scales its node from startScale to finishScale along the curve. Play() during a run does
// nothing (the run is not restarted).
class ScaleAnimator : public BaseCurveAnimator {
public:
    engine::Vec3 startScale{0, 0, 1};
    engine::Vec3 finishScale{1, 1, 1};

protected:
    engine::Routine PlayCo() override;
};

} // namespace game
