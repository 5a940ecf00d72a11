/*
 * Supplies one-frame default waits and a logged wait; a class using the latter must override
 * IsInitialized(), because the base's constant false would keep it waiting.
 */
#include "core/BaseSingletonComponent.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"

namespace game {

engine::Routine BaseSingletonComponent::Initialize() { co_await engine::nextFrame(); }

engine::Routine BaseSingletonComponent::WaitForInitialized() { co_await engine::nextFrame(); }

engine::Routine BaseSingletonComponent::WaitForInitializedLogged() {
    engine::Log::message("WaitForInitialized " + node().name());
    auto ready = engine::until([this] { return IsInitialized(); });
    co_await ready;
    engine::Log::message("IsInitialized true");
}

} // namespace game
