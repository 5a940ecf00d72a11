#pragma once

namespace engine {
class Node;
}

namespace game {

// A scene opened first instead of the startup scene (development: `--scene NAME`) brings the
// managers up with the startup scene's own objects and stays itself afterwards. The startup's
// canvases (with the first-start prompts) are drawn above the scene and put away once the
// managers are up, as "StartupCanvas". Nothing happens when the startup has already run.
void BuildDirectStart(engine::Node& root);

} // namespace game
