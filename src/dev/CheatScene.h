#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

// The test scene "CheatScene": a gallery of the interface widgets (buttons, a scrolling list,
// layout groups, labels, panels) and of the three popup animators.
void RegisterCheatScene(engine::SceneRegistry& registry);

} // namespace game
