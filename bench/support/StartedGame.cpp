/*
 * Takes a game from an empty save folder to the end of its startup scene within the constructor.
 * The folders and preferences are set up first, then the process-wide registries, scene history
 * and parameter slots are reset so a second game in the same process does not begin with the first
 * one's state. Only after that is the backend made and the startup scene run. The query methods
 * look scenes and nodes up in the live world on each call, so their answers can change from frame
 * to frame.
 */
#include "support/StartedGame.h"

#include "app/GameScenesManager.h"
#include "app/Scenes.h"
#include "app/StartupManager.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/OffscreenRenderer.h"
#include "backends/sdl/FontLibrary.h"
#include "core/SceneParameters.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SaveQueue.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/World.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "map/MapSC.h"
#include "map/MapScene.h"
#include "services/AppPolicyManager.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <random>

namespace bench_support {

// The build lays the packaged data folder out beside bench/.
std::string PackagedDataDir() {
    // The link resolves to the running binary; the first parent_path() drops its name and the
    // second its folder, so /b/bench/run gives /b/data.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "data").string();
}

StartedGame::StartedGame(const std::string& benchName, Frames frames, Pace pace) {
    engine::Log::setEchoToStderr(false);
    // The random suffix keeps two runs of the same bench out of each other's folder, which the
    // destructor deletes.
    dir = (std::filesystem::temp_directory_path() /
           ("letterbloom-" + benchName + "-bench-" + std::to_string(std::random_device{}())))
              .string();
    std::filesystem::create_directories(dir);
    engine::Files::setPersistentDataDir(dir);
    engine::Files::setPackagedDataDir(PackagedDataDir());
    engine::Prefs::unload();
    // The answers a player who has started the game before has stored: the startup asks nothing.
    engine::Prefs::setInt(game::AppPolicyManager::k_appPolicyAccepted, 1);
    engine::Prefs::setInt(game::AppPolicyManager::k_userAge, 30);
    engine::Prefs::save();
    engine::SpriteRegistry::shared().reset();
    engine::FontLibrary::shared().reset();
    game::GameScenesManager::Reset();
    game::SceneParameterSlots::Reset();
    backend = std::make_unique<engine::HeadlessBackend>();
    game::RegisterScenes(backend->world().scenes());
    // With undrawn frames `renderer` stays null, so code using it must check first.
    if (frames == Frames::Drawn) renderer = std::make_unique<engine::OffscreenRenderer>(backend->world(), 1080, 1920);
    else engine::SpriteRegistry::shared().loadCatalog(engine::Files::join(engine::Files::packagedDataDir(), "atlases"));
    backend->world().loadScene(game::kStartupSceneName);
    // loadScene() leaves the load pending; applying it here puts the startup scene in place before
    // the first frame runs.
    backend->world().applyPendingSceneLoad();
    auto started = [] { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); };
    if (pace == Pace::Fast) {
        backend->runUntil(started, 3000);
        return;
    }
    const auto step = std::chrono::duration<double>(engine::HeadlessBackend::kDefaultStep);
    // Gives up after 3000 frames, so a startup that does not finish cannot hang the bench.
    for (int i = 0; i < 3000 && !started(); ++i) {
        // The deadline is taken before the frame, so the frame's work counts towards the step: 5
        // ms of work in a 16 ms step would sleep 11 ms. A frame that overruns is not made up for,
        // since the next deadline starts from a fresh clock reading.
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
        backend->runFrames(1);
        std::this_thread::sleep_until(next);
    }
}

StartedGame::~StartedGame() {
    // The renderer was built on the backend's world, so it goes before the backend.
    renderer.reset();
    backend.reset();
    engine::SpriteRegistry::shared().reset();
    engine::Prefs::unload();
    engine::SaveQueue::shared().flush();  // a queued save would bring the folder back
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

engine::World& StartedGame::world() { return backend->world(); }

bool StartedGame::interactive(const char* sceneName, const char* blockerName) {
    if (world().sceneName() != sceneName || world().sceneLoadPending()) return false;
    engine::Node* blocker = world().sceneRoot().findDeep(blockerName);
    engine::Node* fader = world().sceneRoot().findDeep("Fader");
    auto* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
    // A missing blocker or fader counts as out of the way. The fader is judged by its image, not
    // its node, because a finished fade-in disables just the image.
    return (!blocker || !blocker->activeInHierarchy()) && (!fade || !fade->enabled);
}

game::MapSC* StartedGame::map() {
    engine::Node* n = world().sceneName() == game::kMapSceneName ? world().find("MapScene") : nullptr;
    return n ? n->getComponent<game::MapSC>() : nullptr;
}

bool StartedGame::mapInteractive() { return interactive(game::kMapSceneName, "BlockTouch") && map() && map()->MapShown(); }

} // namespace bench_support
