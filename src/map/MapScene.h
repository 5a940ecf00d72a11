#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

inline constexpr const char* kMapSceneName = "MapScene";

// The level map of a pack (MapSC). Started directly (no startup manager yet, as in
// development), it brings the managers up first with the startup scene's own objects.
void BuildMapScene(engine::Node& root);
void RegisterMapScene(engine::SceneRegistry& registry);

} // namespace game
