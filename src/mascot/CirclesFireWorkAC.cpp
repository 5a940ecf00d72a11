/*
 * Sizes a particle burst to what it surrounds, plays it, and holds back the shared end steps until
 * the burst's time is up.
 */
#include "mascot/CirclesFireWorkAC.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "mascot/ParticleBurst.h"

namespace game {

void CirclesFireWorkAC::Setup(engine::Node& parent, engine::Vec2 sphereSize) {
    SetupAnimation({});
    // A node can't go under itself or its own descendant, so in both cases it stays put.
    if (&parent != &node() && !parent.isChildOf(node())) node().setParent(parent);
    if (ParticleBurst* p = particleSystem.get()) p->shapeScale = sphereSize;
}

engine::Routine CirclesFireWorkAC::Animate() {
    float wait = 0;
    if (ParticleBurst* p = particleSystem.get()) {
        p->Play();
        wait = p->Duration();
    } else {
        engine::Log::error("CirclesFireWorkAC: no particle system; ends at once");
    }
    auto effect = engine::seconds(wait);
    co_await effect;
    engine::Routine end = BaseAC::Animate();
    co_await std::move(end);
}

} // namespace game
