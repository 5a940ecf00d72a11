#include "mascot/TapMeHintAC.h"

#include "engine/node/Node.h"
#include "mascot/ParticleBurst.h"

namespace game {

engine::Routine TapMeHintAC::Animate() {
    float wait = 0;
    if (ParticleBurst* p = particles.get()) {
        // World positions are canvas space: the target must live in the same canvas.
        if (engine::Node* target = startPosTransform.get()) p->node().setWorldPosition(target->worldPosition());
        p->Play();
        wait = p->Duration();
    }
    auto effect = engine::seconds(wait);
    co_await effect;
    engine::Routine end = BaseAC::Animate();
    co_await std::move(end);
}

} // namespace game
