#pragma once
#include "core/IInitializable.h"
#include "engine/node/Component.h"

namespace game {

// Non-generic base of the game's singleton components. Defaults: Initialize() waits one frame;
// IsInitialized() is false; WaitForInitialized() waits one frame.
class BaseSingletonComponent : public engine::Behaviour, public IInitializable {
public:
    engine::Routine Initialize() override;
    bool IsInitialized() override { return false; }
    engine::Routine WaitForInitialized() override;

protected:
    // The shared shape of the managers' WaitForInitialized(): logs "WaitForInitialized <object
    // name>" on its first step, checks IsInitialized() at once and once per frame, and logs
    // "IsInitialized true" when it holds.
    engine::Routine WaitForInitializedLogged();
};

} // namespace game
