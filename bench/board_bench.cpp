// The word board's costs when a level opens, with the biggest levels the content has (15
// words, 8 letters):
//  - WordsListViewVC::SetupWithAutoSizing: the capacity search and building the rows, word
//    cells and letter boxes (alone, and with the frame that lays them out and frees the
//    previous list);
//  - the level's progress record of 15 words saved and loaded through
//    LevelProgressDataProvider (Base64 JSON; a save is what the main thread pays: encoding and
//    queueing, the atomic file replace is SaveQueue's worker's).
#include "backends/headless/HeadlessBackend.h"
#include "board/BoardPrefabs.h"
#include "board/WordsListViewVC.h"
#include "content/LetterData.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A shipped 15-word level (English pack 39, level 45 has this shape).
const std::vector<std::string> kWords{"ERE", "EVE", "PER", "REP", "SEE", "EVER", "PEER", "PERV", "SEER", "VEER",
                                      "SERVE", "SEVER", "VERSE", "PRESERVE", "PERVERSE"};
const std::vector<std::string> kLetters{"P", "E", "R", "V", "E", "R", "S", "E"};

std::vector<std::shared_ptr<game::WordData>> levelWords() {
    std::vector<std::shared_ptr<game::WordData>> out;
    for (auto& w : kWords) out.push_back(std::make_shared<game::WordData>(game::LetterData::CreateLettersListFromStringAllStates(w, false)));
    return out;
}

struct BoardWorld {
    engine::HeadlessBackend backend;
    game::WordsListViewVC* list = nullptr;
    BoardWorld() {
        engine::Log::setEchoToStderr(false);
        backend.world().scenes().add("Bench", [](engine::Node& root) {
            engine::Node& canvas = root.addChild("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::CanvasScaler>();
            game::BoardPrefabs::Board(canvas);
        });
        backend.world().loadScene("Bench");
        backend.world().applyPendingSceneLoad();
        backend.runFrames(1);
        list = backend.world().find("Canvas/Board/WordsPanel/WordsList")->getComponent<game::WordsListViewVC>();
    }
};

void BM_SetupWithAutoSizing15Words(benchmark::State& state) {
    BoardWorld w;
    auto words = levelWords();
    for (auto _ : state) {
        w.list->SetupWithAutoSizing(words);
        state.PauseTiming();
        w.backend.runFrames(1);  // frees the previous list's nodes
        state.ResumeTiming();
    }
    state.counters["capacity"] = w.list->LettersCountInRow();
    state.counters["rows"] = static_cast<double>(w.list->RowsCells().size());
}
BENCHMARK(BM_SetupWithAutoSizing15Words)->Unit(benchmark::kMicrosecond);

void BM_SetupWithAutoSizing15WordsAndFrame(benchmark::State& state) {
    BoardWorld w;
    auto words = levelWords();
    for (auto _ : state) {
        w.list->SetupWithAutoSizing(words);
        w.backend.runFrames(1);
    }
}
BENCHMARK(BM_SetupWithAutoSizing15WordsAndFrame)->Unit(benchmark::kMicrosecond);

struct ProgressFolder {
    std::string path = (std::filesystem::temp_directory_path() / "letterbloom-board-bench").string();
    game::LevelData level{9999, game::SystemLanguage::English, 39, 45, kLetters, kWords};
    ProgressFolder() {
        engine::Log::setEchoToStderr(false);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::Files::setPersistentDataDir(path);
    }
    ~ProgressFolder() {
        engine::SaveQueue::shared().flush();  // a queued save would bring the folder back
        std::filesystem::remove_all(path);
    }
};

void BM_SaveLevelProgress15Words(benchmark::State& state) {
    ProgressFolder folder;
    game::LevelProgressDataProvider provider;
    auto record = provider.LoadData(folder.level);
    record->wordDataList[3]->SetStateAllLetters(true);
    for (auto _ : state) benchmark::DoNotOptimize(provider.SaveData());
}
BENCHMARK(BM_SaveLevelProgress15Words)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelProgress15Words(benchmark::State& state) {
    ProgressFolder folder;
    {
        game::LevelProgressDataProvider provider;
        provider.LoadData(folder.level)->wordDataList[3]->SetStateAllLetters(true);
        provider.SaveData();
    }
    for (auto _ : state) {
        game::LevelProgressDataProvider provider;
        auto record = provider.LoadData(folder.level);
        benchmark::DoNotOptimize(record);
        if (record->WordDataList().size() != kWords.size()) state.SkipWithError("record did not load");
    }
}
BENCHMARK(BM_LoadLevelProgress15Words)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
