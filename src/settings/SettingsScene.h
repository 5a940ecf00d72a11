#pragma once

namespace engine {
class Node;
class SceneRegistry;
} // namespace engine

namespace game {

// The settings scene ("SettingsScene", SceneType::SettingsScene).
inline constexpr const char* kSettingsSceneName = "SettingsScene";

void RegisterSettingsScene(engine::SceneRegistry& registry);
// The scene's objects under its root, laid out for the 1080 x 1920 reference canvas. Names a
// player's taps (and tests) reach: "Canvas/Safe/TopBar/BackButton", "Canvas/Safe/Logo", the
// rows "Canvas/Safe/Tabs/SettingsTab/List/Content/<Name>Row" (Sound, Language, TurnOffAds,
// Review, WriteUs, Community, PrivacyPolicy, Terms) with the sound switch at
// "…/SoundRow/Switch" and the flag at "…/LanguageRow/Flag", the tab buttons
// "Canvas/TabBar/Buttons/SettingsTabButton" and "…/GameInfoTabButton", and the popup layer
// "Canvas/Popups"; the controller is on "SettingsScene".
void BuildSettingsScene(engine::Node& sceneRoot);

} // namespace game
