// The level map's two transitions, headless, as a player makes them:
//  - a tap on a pack of the pack list (MainMenuScene) to the map's first interactive frame
//    (faded in, no blocker over it);
//  - a tap on a level button of the map to the level's first interactive frame (GameScene
//    faded in, its blocker gone).
// Each is measured twice: the frames' work alone (the game's logic, layout and scene
// building), and with every frame drawn at 1080 x 1920 by the offscreen renderer. The time is
// the wall time of the frames the transition takes (paced at 60 a second, the waits between
// them left out); "frames" and "gameSeconds" say how long it is for the player (the two
// cross-fades of 0.35 s are scene data, not work). The counters give the longest frame (a
// hitch the player sees: the goal is none over 16.7 ms), where it was, and the frames over.
// A third measure plays levels in a row through the map as a new player does: a tap on the
// level-complete popup's Continue to the map's fade-in over (game -> map), then from the map
// asking for the next level (after the marker's walk) to that level's first interactive
// frame (map -> game). LB_BENCH_LOAD=N runs every measure with N threads spinning beside it.
// Further
// measures give one drawn frame of the map at rest, one drawn frame of a level at rest (the
// game scene's whole frame) and the decoding of one theme's atlas pages.
#include "app/GameScenesManager.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/scene/SceneRegistry.h"
#include "map/LevelBtnVC.h"
#include "map/MapSC.h"
#include "map/MapScene.h"
#include "map/MapVC.h"
#include "map/PackBtnVC.h"
#include "board/GameController.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/LevelData.h"
#include "play/GameSC.h"
#include "progress/PlayerPrefsHelper.h"
#include "board/TutorialController.h"
#include "services/ReviewPopupVC.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/PopupsController.h"
#include "support/BackgroundLoad.h"
#include "support/FrameTimes.h"
#include "support/StartedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench_support::Frames;

// A returning player's world after the startup, in the game's real scenes.
struct GameWorld : bench_support::StartedGame {
    explicit GameWorld(Frames drawing) : StartedGame("map", drawing) { backend->runFrames(30); }
    bench_support::BackgroundLoad load;
    bool has(const char* scene) { return world().scenes().has(scene); }

    // Runs frames until `ready`, timing each; false when it never came. Frames start 1/60 s
    // apart as on a device, so that work handed to worker threads (atlas pages, music) has the
    // time it has there; `seconds` is the frames' own time, without the waits between them.
    bench_support::FrameTimes frameTimes;
    bool timeFrames(const std::function<bool()>& ready, double& seconds, int& frames) {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60));
        frames = 0;
        seconds = 0;
        frameTimes.beginRun();
        while (!ready()) {
            if (++frames > 3000) return false;
            const auto start = std::chrono::steady_clock::now();
            frameTimes.time([this] { backend->runFrames(1); });
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::this_thread::sleep_until(start + period);
        }
        return true;
    }
    // Shown and faded in; touches may still be blocked while the marker walks on by itself.
    bool mapFadedIn() {
        if (world().sceneName() != game::kMapSceneName || world().sceneLoadPending() || !map() || !map()->MapShown()) return false;
        engine::Node* fader = world().sceneRoot().findDeep("Fader");
        auto* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
        return !fade || !fade->enabled;
    }
    game::GameSC* game() {
        engine::Node* n = world().sceneName() == "GameScene" ? world().find("GameScene") : nullptr;
        return n ? n->getComponent<game::GameSC>() : nullptr;
    }
    bool gameInteractive() { return interactive("GameScene", "BlockTouches") && game() && game()->IsReady(); }

    // Types every word of the level on the keyboard, as a player may, and waits for the
    // level-complete popup to settle; its Continue button, or null.
    engine::Node* solveLevel() {
        game::GameSC* sc = game();
        if (!sc || !sc->CurrentLevelData()) return nullptr;
        const std::vector<std::string> words = sc->CurrentLevelData()->Words();
        for (const std::string& w : words)
            for (int attempt = 0; attempt < 4 && !wordOpen(w); ++attempt) {
                dismissReview();
                if (!backend->runUntil([this] { return game() && game()->CanSubmit(); }, 600)) return nullptr;
                backend->typeText(w);
                backend->runFrames(1);
                backend->key(engine::KeyCode::Enter);
                backend->runFrames(20);
            }
        game::LevelCompletePopupVC* complete = nullptr;
        backend->runUntil([&] {
            dismissReview();
            game::PopupsController* p = game() ? game()->popupsController.get() : nullptr;
            complete = p ? p->GetCurrentPopupVC<game::LevelCompletePopupVC>() : nullptr;
            return complete != nullptr;
        }, 900);
        if (!complete || !complete->furtherBtn) return nullptr;
        engine::WeakRef<game::LevelCompletePopupVC> popup(complete);
        backend->runUntil([&] { return !popup || !popup->IsAnimating(); }, 300);
        backend->runFrames(30);
        // The popup at rest, the picture the fade-out starts from.
        for (int i = 0; i < 30; ++i) popupAtRest.time([this] { backend->runFrames(1); });
        return popup && popup->furtherBtn ? &popup->furtherBtn->node() : nullptr;
    }
    bench_support::FrameTimes popupAtRest{"popupAtRest"};
    bool wordOpen(const std::string& word) {
        game::GameController* board = game() ? game()->gameController.get() : nullptr;
        game::WordsListViewVC* list = board ? board->wordsListVC.get() : nullptr;
        if (!list) return false;
        for (auto& cell : list->WordsCells())
            if (cell.second->Word() == word) return cell.second->AllLettersIsOn();
        return false;
    }
    // Taps Continue on the level-complete popup and waits for the scene to start leaving:
    // an interstitial that comes first is closed, and a review prompt over the popup is
    // answered "not now", as the player does.
    bool continueUntilLeaving() {
        for (int i = 0; i < 1200; ++i) {
            engine::Node* ad = world().persistentRoot().find("SimulatedAd");
            game::PopupsController* p = game() ? game()->popupsController.get() : nullptr;
            auto* complete = p ? p->GetCurrentPopupVC<game::LevelCompletePopupVC>() : nullptr;
            engine::Node* fader = world().sceneRoot().findDeep("Fader");
            auto* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
            if (ad && !ad->destroyRequested()) {
                if (engine::Node* close = ad->findDeep("CloseButton");
                    close && close->activeInHierarchy() && !engine::tweens().isTweening(*close) && i % 30 == 0)
                    backend->tap(*close);
            } else if (world().sceneName() != "GameScene" || world().sceneLoadPending() || (fade && fade->enabled)) {
                return true;
            } else if (p && p->GetCurrentPopupVC<game::ReviewPopupVC>()) {
                dismissReview();
                continue;
            } else if (complete && complete->furtherBtn && i % 60 == 0) {
                backend->tap(complete->furtherBtn->node());
            }
            // The simulated network reports from its own threads in real time.
            backend->runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return false;
    }
    // The store-review prompt comes once in a while after a good word: "not now".
    void dismissReview() {
        game::PopupsController* p = game() ? game()->popupsController.get() : nullptr;
        auto* review = p ? p->GetCurrentPopupVC<game::ReviewPopupVC>() : nullptr;
        if (!review) return;
        engine::WeakRef<game::ReviewPopupVC> r(review);
        backend->runUntil([&] { return !r || !r->IsAnimating(); }, 120);
        if (engine::Node* later = r ? r->node().findDeep("LaterButton") : nullptr) backend->tap(*later);
        backend->runFrames(30);
    }

    // From the pack list when there is one (a tap on pack 1), else as the other scenes open it.
    void startMapTransition() {
        if (has("MainMenuScene")) {
            if (world().sceneName() != "MainMenuScene") game::GameScenesManager::Load(game::SceneType::MainMenuScene);
            backend->runUntil([this] { return interactive("MainMenuScene", "BlockTouch"); }, 600);
            std::vector<game::PackBtnVC*> packs;
            world().sceneRoot().getComponentsInChildren<game::PackBtnVC>(packs);
            for (game::PackBtnVC* p : packs)
                if (p->PackNumber() == 1 && p->btn.get()) {
                    backend->tap(p->btn->node());
                    return;
                }
        }
        game::LoadDefaultMap({1, false, false});
    }
};

void BM_PackTapToMapInteractive(benchmark::State& state) {
    GameWorld w(state.range(0) != 0 ? Frames::Drawn : Frames::Undrawn);
    int frames = 0;
    double first = -1;  // the first visit decodes the theme's pictures
    for (auto _ : state) {
        state.PauseTiming();
        w.startMapTransition();
        state.ResumeTiming();
        double seconds = 0;
        if (!w.timeFrames([&] { return w.mapInteractive(); }, seconds, frames)) {
            state.SkipWithError("the map did not become interactive");
            break;
        }
        if (first < 0) first = seconds;
        state.SetIterationTime(seconds);
        state.PauseTiming();
        game::GameScenesManager::Load(game::SceneType::MainMenuScene);
        w.backend->runFrames(60);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["gameSeconds"] = frames / 60.0;
    w.frameTimes.report(state);
    state.counters["firstVisitMs"] = first * 1000;
    state.counters["firstVisitLongestFrameMs"] = w.frameTimes.firstRunMaxMs();
    state.SetLabel(w.has("MainMenuScene") ? "from a pack button" : "from LoadDefaultMap");
}
BENCHMARK(BM_PackTapToMapInteractive)->Arg(0)->Arg(1)->ArgName("drawn")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_LevelTapToLevelInteractive(benchmark::State& state) {
    GameWorld w(state.range(0) != 0 ? Frames::Drawn : Frames::Undrawn);
    if (!w.has("GameScene")) {
        state.SkipWithError("no GameScene in this build");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::LoadDefaultMap({1, false, false});
        w.backend->runUntil([&] { return w.mapInteractive(); }, 600);
        game::LevelBtnVC* level = w.map() && w.map()->Map() ? w.map()->Map()->LevelBtnVCs().front().get() : nullptr;
        if (!level) {
            state.SkipWithError("no level button");
            break;
        }
        w.backend->tap(level->node());
        state.ResumeTiming();
        double seconds = 0;
        if (!w.timeFrames([&] { return w.interactive("GameScene", "BlockTouches"); }, seconds, frames)) {
            state.SkipWithError("the level did not become interactive");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
    state.counters["gameSeconds"] = frames / 60.0;
    w.frameTimes.report(state);
}
BENCHMARK(BM_LevelTapToLevelInteractive)->Arg(0)->Arg(1)->ArgName("drawn")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// A new player's levels in a row: level 1 opens from the startup, each iteration solves the
// level (untimed), taps Continue and times the frames to the map's fade-in over (game -> map;
// the next level was closed when the level started, so the way on leads through the map);
// then, once the map's marker has walked and the map asks for the next level, the frames to
// that level's first interactive frame (map -> game).
void BM_LevelCompleteToMapAndBack(benchmark::State& state) {
    GameWorld w(state.range(0) != 0 ? Frames::Drawn : Frames::Undrawn);
    if (!w.has("GameScene")) {
        state.SkipWithError("no GameScene in this build");
        return;
    }
    game::PlayerPrefsHelper::SetBool(game::TutorialController::k_FirstTutorialCompleted, true);
    game::PlayerPrefsHelper::SetBool(game::TutorialController::k_ShuffleLettersTutorialCompleted, true);
    game::LoadStandartLevel({1, 1, nullptr, nullptr, 0});
    if (!w.backend->runUntil([&] { return w.gameInteractive(); }, 900)) {
        state.SkipWithError("the first level did not become interactive");
        return;
    }
    bench_support::FrameTimes toMap("toMap"), toGame("toGame");
    int mapFrames = 0, gameFrames = 0;
    double mapSeconds = 0, gameSeconds = 0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.solveLevel()) {
            state.SkipWithError("the level-complete popup did not come");
            break;
        }
        // Timing starts with the scene's fade-out.
        if (!w.continueUntilLeaving()) {
            state.SkipWithError("the level did not start to leave");
            break;
        }
        state.ResumeTiming();
        double seconds = 0;
        int frames = 0;
        w.frameTimes = std::move(toMap);
        const bool shown = w.timeFrames([&] { return w.mapFadedIn(); }, seconds, frames);
        toMap = std::move(w.frameTimes);
        if (!shown) {
            state.SkipWithError("the map did not fade in");
            break;
        }
        mapSeconds += seconds;
        mapFrames += frames;
        // The marker walks, then the map covers itself to open the next level.
        state.PauseTiming();
        const bool leaving = w.backend->runUntil([&] {
            engine::Node* fader = w.world().sceneRoot().findDeep("Fader");
            auto* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
            return w.world().sceneName() != game::kMapSceneName || (fade && fade->enabled && fade->color.a >= 1.0f);
        }, 900);
        state.ResumeTiming();
        double back = 0;
        w.frameTimes = std::move(toGame);
        const bool played = leaving && w.timeFrames([&] { return w.gameInteractive(); }, back, frames);
        toGame = std::move(w.frameTimes);
        if (!played) {
            state.SkipWithError("the next level did not become interactive");
            break;
        }
        gameSeconds += back;
        gameFrames += frames;
        state.SetIterationTime(seconds + back);
        ++levels;
    }
    if (levels == 0) return;
    state.counters["toMapMs"] = mapSeconds * 1000 / levels;
    state.counters["toMapFrames"] = double(mapFrames) / levels;
    state.counters["toMapLongestFrameMs"] = toMap.maxWallMs();
    state.counters["toMapLongestFrameCpuMs"] = toMap.maxCpuMs();
    state.counters["toMapFramesOver16.7ms"] = toMap.overBudget();
    state.counters["toGameMs"] = gameSeconds * 1000 / levels;
    state.counters["toGameFrames"] = double(gameFrames) / levels;
    state.counters["toGameLongestFrameMs"] = toGame.maxWallMs();
    state.counters["toGameLongestFrameCpuMs"] = toGame.maxCpuMs();
    state.counters["toGameFramesOver16.7ms"] = toGame.overBudget();
    state.counters["popupAtRestMeanFrameMs"] = w.popupAtRest.meanMs();
    state.counters["loadThreads"] = w.load.threads();
}
BENCHMARK(BM_LevelCompleteToMapAndBack)->Arg(0)->Arg(1)->ArgName("drawn")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// One frame of the map at rest (pack 1, marker on level 1), drawn: what every frame of the
// map's fade-in costs besides the fader itself.
void BM_MapFrameDrawn(benchmark::State& state) {
    GameWorld w(Frames::Drawn);
    game::LoadDefaultMap({1, false, false});
    if (!w.backend->runUntil([&] { return w.mapInteractive(); }, 900)) {
        state.SkipWithError("the map did not become interactive");
        return;
    }
    w.backend->runFrames(60);
    for (auto _ : state) w.backend->runFrames(1);
}
BENCHMARK(BM_MapFrameDrawn)->Unit(benchmark::kMillisecond);

// One frame of a level at rest (pack 1, level 1: word list, letter rows, mascot, buttons),
// drawn at 1080 x 1920: the game scene's whole frame, which should stay under 16.7 ms.
void BM_GameFrameDrawn(benchmark::State& state) {
    GameWorld w(Frames::Drawn);
    if (!w.has("GameScene")) {
        state.SkipWithError("no GameScene in this build");
        return;
    }
    game::LoadDefaultMap({1, false, false});
    w.backend->runUntil([&] { return w.mapInteractive(); }, 900);
    game::LevelBtnVC* level = w.map() && w.map()->Map() ? w.map()->Map()->LevelBtnVCs().front().get() : nullptr;
    if (!level) {
        state.SkipWithError("no level button");
        return;
    }
    w.backend->tap(level->node());
    if (!w.backend->runUntil([&] { return w.interactive("GameScene", "BlockTouches"); }, 900)) {
        state.SkipWithError("the level did not become interactive");
        return;
    }
    w.backend->runFrames(120);
    w.frameTimes.beginRun();
    for (auto _ : state) w.frameTimes.time([&] { w.backend->runFrames(1); });
    w.frameTimes.report(state);
}
BENCHMARK(BM_GameFrameDrawn)->Unit(benchmark::kMillisecond);

// Every page of the first theme's SHD atlas (what a 1080 x 1920 screen draws from), decoded as
// the texture cache decodes a page: the cost if a first visit needed them all at once. The
// label gives the page sizes; the counters the pages, their megapixels, and the bytes on disk
// of this atlas and of all atlases of the build.
void BM_ThemeAtlasDecode(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const std::filesystem::path dir = std::filesystem::path(bench_support::PackagedDataDir()) / "atlases";
    auto atlas = engine::SpriteAtlas::load((dir / "maps_theme_1.json").string());
    if (!atlas) {
        state.SkipWithError("no maps_theme_1 atlas");
        return;
    }
    std::set<std::string> pages;
    for (const auto& s : atlas->sprites()) pages.insert(s->texturePath);
    double pixels = 0, bytes = 0, allBytes = 0;
    std::string sizes;
    for (const std::string& p : pages) {
        auto b = engine::Bitmap::load(p);
        if (!b) {
            state.SkipWithError(("cannot decode " + p).c_str());
            return;
        }
        pixels += double(b->width()) * b->height();
        bytes += double(std::filesystem::file_size(p));
        // Appended piece by piece: "" + text trips GCC 12's false -Wrestrict alarm in std::string.
        if (!sizes.empty()) sizes += ' ';
        sizes += std::to_string(b->width());
        sizes += 'x';
        sizes += std::to_string(b->height());
    }
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) allBytes += double(e.file_size());
    for (auto _ : state)
        for (const std::string& p : pages) {
            auto b = engine::Bitmap::load(p);
            benchmark::DoNotOptimize(b);
        }
    state.counters["pages"] = double(pages.size());
    state.counters["megapixels"] = pixels / 1e6;
    state.counters["themeMB"] = bytes / 1e6;
    state.counters["allAtlasesMB"] = allBytes / 1e6;
    state.SetLabel(sizes);
}
BENCHMARK(BM_ThemeAtlasDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
