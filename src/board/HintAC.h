#pragma once
#include "engine/core/Object.h"
#include "mascot/BaseAC.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

class AnimationTemplate;
class ParticleBurst;

// The flight of a hint: a glowing spark flies from the hint button to the letter box it will
// open over moveTime (with the hint sound), bursts there, and then the animation ends; its
// end callbacks (the game opens the letter) run one frame after the burst has finished. Both
// transforms are read as they are at the start; the flight ends early, without callbacks,
// only if the object dies with its scene.
class HintAC : public BaseAC {
public:
    engine::WeakRef<engine::Node> particlesInMove;     // what flies
    engine::WeakRef<ParticleBurst> particlesFireWork;  // the burst at the target
    std::string hintFly;                                // sound catalogue name; empty for none
    float moveTime = 1.0f;                              // seconds
    engine::WeakRef<engine::Node> startPosTransform;
    engine::WeakRef<engine::Node> endPosTransform;

    HintAC* Setup(engine::Node& startPos, engine::Node& endPos, std::function<void()> moveEndedCallback);

    static engine::Node& Build(engine::Node& parent);
    static AnimationTemplate Template();

protected:
    engine::Routine Animate() override;
};

} // namespace game
