#include "support/TestApp.h"

#include "support/Screenshot.h"

#include "app/GameScenesManager.h"
#include "app/Scenes.h"
#include "app/StartupServices.h"
#include "core/EventsManager.h"
#include "core/SceneParameters.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SaveQueue.h"
#include "engine/platform/LogSpeechOutput.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/SceneRegistry.h"
#include "progress/DailyPuzzleData.h"
#include "progress/LegacyDataFolder.h"
#include "progress/OldDataReader.h"
#include "settings/ThemeManager.h"
#include "services/AnalyticsHelper.h"
#include "services/AppPolicyManager.h"
#include "services/ScreenReader.h"
#include "services/ServicesConfig.h"

#include <filesystem>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    static std::mt19937_64 rng{std::random_device{}()};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("letterbloom-test-" + std::to_string(rng()));
        std::error_code ec;
        // True only when this call made the folder. A name already taken gives false, and the loop
        // draws another number.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    // A queued save into the folder would bring it back.
    if (engine::SaveQueue* queue = engine::SaveQueue::existing()) queue->flush();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
// Off, and never the machine's own speech server: a test that turns the reader on without a
// recording output of its own hears it in the log.
void quietScreenReader() {
    game::ScreenReader::Reset();
    game::ScreenReader::Instance().SetOutputOpener([] { return std::make_unique<engine::LogSpeechOutput>(); });
}

// Deleting the TempDir removes its folder, so the same path is created again. From then on
// ~TestApp has to remove it.
std::string makeDataDir() {
    TempDir* d = new TempDir();  // owned by the TestApp below through its path
    std::string p = d->path();
    delete d;
    std::filesystem::create_directories(p);
    return p;
}
} // namespace

TestApp::TestApp(double step, bool registerGameScenes) {
    engine::Log::setEchoToStderr(false);
    dataDir_ = makeDataDir();
    engine::Files::setPersistentDataDir(dataDir_);
    // The real packaged data the build made; tests that need other files point elsewhere.
    engine::Files::setPackagedDataDir(buildDataDir());
    engine::Files::clearReadFaults();
    engine::Files::clearWriteFaults();
    engine::Prefs::unload();
    game::ThemeManager::Load();  // the authored look: no theme or text size of an earlier test
    quietScreenReader();
    engine::Random::shared().seed(12345);
    engine::SafeArea::setInsets({});
    game::GameScenesManager::Reset();
    game::SceneParameterSlots::Reset();
    game::EventsManager::Instance().Reset();
    game::OldDataReader::Reset();
    game::DailyPuzzleData::SetTodaySource(nullptr);  // the real clock unless a test sets a day
    // No analytics sender or remote values of an earlier test, and no service addresses.
    game::AnalyticsHelper::Reset();
    game::ServicesConfig::Set({});
    // The older edition's folder inside the test's own, never the user's.
    game::DesktopLegacyDataFolder::SetPath(legacyDataDir());
    backend_ = std::make_unique<engine::HeadlessBackend>(step);
    if (registerGameScenes) game::RegisterScenes(world().scenes());
}

TestApp::~TestApp() {
    game::OldDataReader::Reset();
    game::AnalyticsHelper::Reset();  // their delivery threads stop before the folder goes
    backend_.reset();
    game::StartupServices::Install(nullptr);
    game::DesktopLegacyDataFolder::SetPath({});
    // What the world queued lands in this test's folder, not in the next one's (or a removed one).
    engine::SaveQueue::shared().setHeld(false);
    engine::SaveQueue::shared().flush();
    engine::Files::clearReadFaults();
    engine::Files::clearWriteFaults();
    engine::Prefs::unload();
    game::ThemeManager::Load();
    quietScreenReader();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::Log::setEchoToStderr(true);
}

void TestApp::tap(const std::string& path) {
    backend_->tap(path);
    step(backend_->pendingGestureFrames());
}

void TestApp::tap(engine::Node& node) {
    backend_->tap(node);
    step(backend_->pendingGestureFrames());
}

void TestApp::drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    backend_->drag(from, to, frames);
    step(backend_->pendingGestureFrames());
}

// Applies the load at once instead of leaving it pending, so the scene is there without a frame
// being run.
void TestApp::loadScene(const std::string& name) {
    world().loadScene(name);
    world().applyPendingSceneLoad();
}

std::string TestApp::legacyDataDir() const { return dataDir_ + "/OldEdition"; }

void TestApp::answeredFirstStartPrompts() {
    engine::Prefs::setInt(game::AppPolicyManager::k_appPolicyAccepted, 1);
    engine::Prefs::setInt(game::AppPolicyManager::k_userAge, 30);
    // Written to storage, so the answers outlast a later Prefs::unload().
    engine::Prefs::save();
}

} // namespace testing_support
