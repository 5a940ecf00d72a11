#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

// The development scene that shows the word board on a real level.
inline constexpr const char* kBoardSceneName = "BoardScene";

void RegisterBoardScene(engine::SceneRegistry& registry);
// The scene's objects under its root (what the registry runs when the scene loads).
void BuildBoardScene(engine::Node& sceneRoot);

} // namespace game
