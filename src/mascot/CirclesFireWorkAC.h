#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "mascot/BaseAC.h"

namespace engine {
class Node;
}

namespace game {

class ParticleBurst;

// A burst of coloured circles (around a found word, behind the mascot's bonus-word bubble).
// Plays its particle effect, waits the effect's configured duration, then ends and removes
// itself like every one-shot animation.
class CirclesFireWorkAC : public BaseAC {
public:
    engine::WeakRef<ParticleBurst> particleSystem;

    // Hidden until played; moved under `parent` keeping its local placement; the emitter's
    // shape becomes `sphereSize` (canvas units).
    void Setup(engine::Node& parent, engine::Vec2 sphereSize);

protected:
    engine::Routine Animate() override;
};

} // namespace game
