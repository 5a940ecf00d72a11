#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

inline constexpr const char* kMainMenuSceneName = "MainMenuScene";

// The main menu: the pack list (MainSC). Started directly (no startup manager yet, as in
// development), it brings the managers up first with the startup scene's own objects.
void BuildMainMenuScene(engine::Node& root);
void RegisterMainMenuScene(engine::SceneRegistry& registry);

// The pack list's cell template: a card with the pack's picture, number and name, the play
// marker, and the lock and completed objects (hidden). Returns the cell (its PackBtnVC is on it).
engine::Node& BuildPackBtn(engine::Node& parent);

} // namespace game
