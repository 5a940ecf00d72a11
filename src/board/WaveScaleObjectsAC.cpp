/*
 * Starts a staggered vertical stretch on a list of nodes, then hands over to the base class
 * animation. Setup stores the weak references and passes the callback to the base; Animate walks
 * the list and lets Bob queue two tweens per node without waiting for them.
 */
#include "board/WaveScaleObjectsAC.h"

#include "engine/World.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "mascot/AnimationTemplate.h"

namespace game {

WaveScaleObjectsAC* WaveScaleObjectsAC::Setup(std::vector<engine::WeakRef<engine::Node>> objects,
                                              std::function<void()> endedCallback) {
    SetupAnimation(std::move(endedCallback));
    transforms = std::move(objects);
    return this;
}

// Only the height changes; x and z keep the values read here. With objScaleTime 0.5 the growth
// runs from 0 to 0.5 s and the return from 1.0 to 1.5 s.
void WaveScaleObjectsAC::Bob(engine::Node& n) const {
    const engine::Vec3 s = n.rectValue().localScale;
    engine::tweens().to(n, engine::TweenProperty::LocalScale, engine::Vec3{s.x, maxScale, s.z}, objScaleTime)
        .ease(engine::Ease::OutSine);
    engine::tweens().to(n, engine::TweenProperty::LocalScale, engine::Vec3{s.x, 1, s.z}, objScaleTime)
        .delay(2 * objScaleTime)
        .ease(engine::Ease::InOutSine);
}

engine::Routine WaveScaleObjectsAC::Animate() {
    // Each start is timed from the first one, so the frames' rounding does not add up along
    // the word.
    const double begin = engine::time().timeAsDouble();
    // Counts bobs begun, not list positions, so a vanished object leaves no gap. With a 0.2 s step
    // the third bob is due at 0.4 s.
    int started = 0;
    for (auto& t : transforms) {
        if (!t.get()) continue;
        if (started > 0) {
            const double at = begin + static_cast<double>(started) * beginNewscaleAfterDelay;
            auto gap = engine::until([at] { return engine::time().timeAsDouble() >= at - 1e-6; });
            co_await gap;
        }
        // Fetched again because the object may have gone during the wait.
        engine::Node* n = t.get();
        if (!n) continue;
        ++started;
        Bob(*n);
    }
    engine::Routine end = BaseAC::Animate();
    co_await std::move(end);
}

engine::Node& WaveScaleObjectsAC::Build(engine::Node& parent) {
    engine::Node& n = parent.addChild("WaveScaleObjectsAC");
    n.rect().sizeDelta = {0, 0};
    n.addComponent<WaveScaleObjectsAC>();
    return n;
}

AnimationTemplate WaveScaleObjectsAC::Template() { return AnimationTemplate::Of<WaveScaleObjectsAC>(&WaveScaleObjectsAC::Build); }

} // namespace game
