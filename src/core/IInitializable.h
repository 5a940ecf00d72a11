#pragma once
#include "engine/routine/Routine.h"

namespace game {

// The initialisation contract of the game's managers, in this order: Initialize() completes
// when the component is ready, IsInitialized() tells, WaitForInitialized() completes once it is.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual engine::Routine Initialize() = 0;
    virtual bool IsInitialized() = 0;
    virtual engine::Routine WaitForInitialized() = 0;
};

} // namespace game
