#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

// The development scene "PopupsScene": a game-like backdrop with the game popups' stack, on
// which PopupsSceneSC opens the popup it is asked for, or each in turn (for looking at them in
// a window and for screenshots).
void RegisterPopupsScene(engine::SceneRegistry& registry);

} // namespace game
