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

// The small wave of a found word: each object in turn bobs (its height grows to maxScale over
// objScaleTime, holds for objScaleTime and shrinks back to 1 over objScaleTime), the next one
// starting beginNewscaleAfterDelay later; after the last start the animation ends. The bobs
// are tweens owned by the objects themselves, so they finish even after the wave is gone.
class WaveScaleObjectsAC : public BaseAC {
public:
    float maxScale = 1.2f;
    float objScaleTime = 0.5f;             // seconds
    float beginNewscaleAfterDelay = 0.2f;  // seconds

    // Objects that are gone by the time their turn comes are skipped.
    WaveScaleObjectsAC* Setup(std::vector<engine::WeakRef<engine::Node>> transforms, std::function<void()> endedCallback);

    static engine::Node& Build(engine::Node& parent);
    static AnimationTemplate Template();

protected:
    engine::Routine Animate() override;

private:
    void Bob(engine::Node& n) const;

    std::vector<engine::WeakRef<engine::Node>> transforms;
};

} // namespace game
