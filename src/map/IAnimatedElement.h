#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// An art element of a level map: hidden until its art is received, then shown (and animated).
// A behaviour, so that the map can find it on its node and hold it by WeakRef.
class IAnimatedElement : public engine::Behaviour {
public:
    virtual void Hide() = 0;
    virtual void SetShowUpTime(float time) = 0;
    // Owned by whoever starts or awaits it; the element may die meanwhile (it checks).
    virtual engine::Routine ShowUp(bool animateAfterShowUp) = 0;
    virtual engine::Routine Animate() = 0;
    virtual engine::Vec2 GetAnchoredPosition() const = 0;
};

} // namespace game
