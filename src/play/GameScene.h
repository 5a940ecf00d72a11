#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

// The scene in which a level is played ("GameScene", SceneType::GameScene).
inline constexpr const char* kGameSceneName = "GameScene";

void RegisterGameScene(engine::SceneRegistry& registry);
// The scene's objects under its root, laid out for the 1080 x 1920 reference canvas, above the
// bottom banner's band. Names a player's taps (and tests) reach: "Canvas/Safe/Game/TopBar/
// PauseButton", "Canvas/Safe/Game/Buttons/HintButton", ".../Buttons/ShuffleButton",
// ".../Buttons/NextLevelButton", "Canvas/Safe/Game/MonsterButton", the board's
// "Canvas/Safe/Game/Board/..." and the popup layers "Canvas/MonsterPopups" and "Canvas/Popups";
// the controller is on "GameScene".
void BuildGameScene(engine::Node& sceneRoot);

} // namespace game
