#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

// The development scene of the mascot: the game mascot with its speech bubble showing a word's
// description, the menu mascot sliding in, light rays behind a star, and buttons that make the
// mascot jump, pull a face, wonder, smile over a bonus word, and burst circles.
inline constexpr const char* kMascotSceneName = "MascotScene";

void RegisterMascotScene(engine::SceneRegistry& registry);
// The scene's objects under its root (what the registry runs when the scene loads).
void BuildMascotScene(engine::Node& sceneRoot);

} // namespace game
