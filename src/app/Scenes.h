#pragma once
#include <string>

namespace engine {
class SceneRegistry;
}

namespace game {

// The first scene of every run.
inline constexpr const char* kStartupSceneName = "StartupScene";

// Registers every scene of the game with the world's scene registry.
void RegisterScenes(engine::SceneRegistry& registry);

} // namespace game
