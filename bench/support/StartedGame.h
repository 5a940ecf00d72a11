#pragma once
// The headless start the whole-run benches share: a returning player's game after the
// startup scene, in the game's real scenes.
#include <memory>
#include <string>

namespace game {
class MapSC;
}
namespace engine {
class HeadlessBackend;
class OffscreenRenderer;
class World;
} // namespace engine

namespace bench_support {

// The packaged data folder of the build the benches belong to (beside their folder).
std::string PackagedDataDir();

enum class Frames {
    Undrawn,  // the frames' work alone; the sprite catalogue is loaded so layout knows the pictures
    Drawn,    // every frame drawn at 1080 x 1920 by the offscreen renderer
};

enum class Pace {
    Fast,      // frames back to back (game time runs ahead of the wall clock)
    RealTime,  // each startup frame takes at least its step of wall time, as on a device
};

// A fresh persistent folder (removed with the object), the packaged data folder beside the
// bench binaries, the first-start prompts answered, every scene registered, and the startup
// scene loaded and run until the startup manager is initialised. Frames are not run past that:
// each bench settles the world as its measure needs.
struct StartedGame {
    // `benchName` names the temporary folder.
    StartedGame(const std::string& benchName, Frames frames, Pace pace = Pace::Fast);
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::World& world();
    // The scene is shown and takes taps: neither its blocker nor its fader is in the way.
    bool interactive(const char* sceneName, const char* blockerName);
    // The map scene's controller while the map is the scene, else null.
    game::MapSC* map();
    // The map is interactive and shows its levels.
    bool mapInteractive();

    std::string dir;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

} // namespace bench_support
