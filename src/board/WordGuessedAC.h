#pragma once
#include "engine/core/Object.h"
#include "mascot/BaseAC.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class AnimationTemplate;
class CirclesFireWorkAC;
class WaveScaleObjectsAC;

// The celebration of a found word: its letters bob one after the other while circles burst
// around the word. Ends (end callbacks one frame after Play) while the wave and the burst run
// on by themselves: both are moved out of this object in Setup, the wave beside it and the
// burst onto the letters' common parent, and each removes itself when done.
class WordGuessedAC : public BaseAC {
public:
    engine::WeakRef<WaveScaleObjectsAC> waveScaleObjectsAC;
    engine::WeakRef<CirclesFireWorkAC> circlesFireWorkAC;
    float sphereSizeXForeOneLetter = 70;  // burst width per letter (canvas units)
    float sphereSizeY = 150;

    // `lettersTransforms`: the letter boxes of the word, in letter order, with a common parent.
    WordGuessedAC* Setup(const std::vector<engine::Node*>& lettersTransforms, std::function<void()> endedCallback);

    static engine::Node& Build(engine::Node& parent);
    static AnimationTemplate Template();

protected:
    engine::Routine Animate() override;

private:
    std::vector<engine::WeakRef<engine::Node>> gameObjects;
};

} // namespace game
