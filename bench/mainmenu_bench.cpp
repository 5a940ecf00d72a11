// The pack list's first interactive frame, headless, from the scene load: a returning player
// (policy answered, progress stored) after the startup, loading MainMenuScene until
//  - ready: the pack buttons are set up, the last played pack's picture has arrived, the list
//    has snapped to it and the touch blocker is lifted (MainSC::IsReady);
//  - interactive: the scene's fader has faded in as well, so a tap reaches the pack.
// Measured with the frames' work alone, and with every frame drawn at 1080 x 1920. Wall time
// over the frames it takes; "frames" and "gameSeconds" are the same span in game time (the
// fade-in's length is scene data, not work).
#include "backends/headless/HeadlessBackend.h"
#include "content/GameDataManager.h"
#include "engine/World.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "map/MainMenuScene.h"
#include "map/MainSC.h"
#include "progress/ProgressProviders.h"
#include "support/StartedGame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench_support::Frames;

struct MenuWorld : bench_support::StartedGame {
    explicit MenuWorld(Frames drawing) : StartedGame("menu", drawing) {
        // A player in the middle of the content: pack 5 last played.
        auto* data = game::GameDataManager::Instance();
        auto& games = data->GameProgressDataProvider();
        auto& record = games.LoadData(*data->GameData());
        for (int pack = 1; pack <= 5; ++pack)
            record.SetStateMandatory(pack, pack < 5 ? game::PackState::Completed : game::PackState::Opened);
        record.SetLastPlayedLevelAndPack(5, 1);
        games.SaveData();
        backend->runFrames(30);
    }
    game::MainSC* menu() {
        engine::Node* n = world().sceneName() == game::kMainMenuSceneName ? world().find("MainMenu") : nullptr;
        return n ? n->getComponent<game::MainSC>() : nullptr;
    }
    bool ready() {
        game::MainSC* m = menu();
        return m && m->IsReady();
    }
    bool interactive() {
        engine::Node* fader = ready() ? world().find("Canvas/Fader") : nullptr;
        auto* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
        return fade && !fade->enabled;
    }
};

// One load of the pack list, timed until `until`; the frames and game seconds go to counters.
void timeMenuLoad(benchmark::State& state, Frames drawing, bool (MenuWorld::*until)()) {
    MenuWorld w(drawing);
    int frames = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        w.world().loadScene(game::kMainMenuSceneName);
        const double gameStart = w.world().time().timeAsDouble();
        const auto start = std::chrono::steady_clock::now();
        w.world().applyPendingSceneLoad();
        frames = 0;
        while (!(w.*until)() && frames < 3000) {
            w.backend->runFrames(1);
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        gameSeconds = w.world().time().timeAsDouble() - gameStart;
        if (frames >= 3000) state.SkipWithError("the pack list never became ready");
    }
    state.counters["frames"] = frames;
    state.counters["gameSeconds"] = gameSeconds;
}

void BM_MainMenuReady(benchmark::State& state) { timeMenuLoad(state, Frames::Undrawn, &MenuWorld::ready); }
void BM_MainMenuInteractive(benchmark::State& state) { timeMenuLoad(state, Frames::Undrawn, &MenuWorld::interactive); }
void BM_MainMenuReadyDrawn(benchmark::State& state) { timeMenuLoad(state, Frames::Drawn, &MenuWorld::ready); }
void BM_MainMenuInteractiveDrawn(benchmark::State& state) { timeMenuLoad(state, Frames::Drawn, &MenuWorld::interactive); }

} // namespace

BENCHMARK(BM_MainMenuReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MainMenuInteractive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainMenuReadyDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainMenuInteractiveDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
