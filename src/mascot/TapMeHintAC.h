#pragma once
#include "engine/core/Object.h"
#include "mascot/BaseAC.h"

namespace engine {
class Node;
}

namespace game {

class ParticleBurst;

// The attention effect of the tutorial: a short particle effect played at a place (rings
// pulsing out and a few sparkles), then the usual end of a one-shot animation.
class TapMeHintAC : public BaseAC {
public:
    engine::WeakRef<ParticleBurst> particles;
    engine::WeakRef<engine::Node> startPosTransform;

    // Where to play; a target that dies first leaves the effect where it was.
    void Setup(engine::Node& startPos) { startPosTransform = &startPos; }

protected:
    engine::Routine Animate() override;
};

} // namespace game
