#pragma once
#include "core/SceneType.h"  // kStartupSceneName

#include <string>

namespace engine {
class SceneRegistry;
}

namespace game {

// Registers every scene of the game with the world's scene registry.
void RegisterScenes(engine::SceneRegistry& registry);

} // namespace game
