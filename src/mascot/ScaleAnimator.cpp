/*
 * Scales the node from startScale to finishScale over duration, one step per frame along a curve.
 * A call made while another is running returns at once and does not restart it.
 */
#include "mascot/ScaleAnimator.h"

#include "engine/World.h"
#include "engine/node/Node.h"

namespace game {

engine::Routine ScaleAnimator::PlayCo() {
    if (animationInProgress) co_return;
    animationInProgress = true;
    float elapsed = 0;
    node().rect().localScale = startScale;
    while (elapsed <= duration) {
        // Time is added before the curve is read, so the last sample lies past duration.
        elapsed += engine::time().deltaTime();
        const float k = CurveAt(elapsed);
        node().rect().localScale = {startScale.x + (finishScale.x - startScale.x) * k,
                                    startScale.y + (finishScale.y - startScale.y) * k,
                                    startScale.z + (finishScale.z - startScale.z) * k};
        auto frame = engine::nextFrame();
        co_await frame;
    }
    animationInProgress = false;
}

} // namespace game
