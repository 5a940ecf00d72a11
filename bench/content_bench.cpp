// Loading every level of a language at start (goal: under 10 ms for 450 English levels).
//
// Synthetic: N levels of the shipped shape (8 letters, ~15 words) written as level files and
// packed into the level archive, read back both ways. Shipped: the build's own English content,
// when the build made it.
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// A folder of `count` English levels in the converter's layout, made once per count.
std::string syntheticContent(int count, bool packed) {
    // The count and the kind are both in the name, so the packed and unpacked variants never share
    // a folder. Whatever an earlier run left there is removed first.
    std::string folder = (fs::temp_directory_path() / ("letterbloom-content-bench-" + std::to_string(count) +
                                                       (packed ? "-packed" : "-files")))
                             .string();
    fs::remove_all(folder);
    // Seeded with the count, so a given size gets the same letters on every run and results stay
    // comparable.
    std::mt19937 rng(count);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < count; ++i) {
        // 45 levels to a pack, both numbers starting at 1: i = 44 is pack 1 level 45, i = 45 is
        // pack 2 level 1. 450 levels make 10 packs.
        int pack = i / 45 + 1, level = i % 45 + 1;
        std::vector<std::string> letters;
        for (int k = 0; k < 8; ++k) letters.push_back(std::string(1, alphabet[rng() % alphabet.size()]));
        std::vector<std::string> words;
        for (int w = 0; w < 15; ++w) {
            std::string word;
            // Lengths cycle from 3 to 7. Stepping by 3 through 8 letters visits no position twice
            // within a word: w = 1 takes positions 1, 4, 7, 2.
            for (int k = 0; k < 3 + w % 5; ++k) word += letters[(w + k * 3) % 8];
            words.push_back(word);
        }
        game::LevelData data(1000 + i, game::SystemLanguage::English, pack, level, letters, words);
        std::string dir = folder + "/pack_" + std::to_string(pack);
        fs::create_directories(dir);
        engine::Files::writeTextAtomic(
            dir + "/en_level_" + std::to_string(pack) + "_" + std::to_string(level) + ".json", data.EncodeData() + "\n");
    }
    // Has to come after the loop, since the archive is made from the folder's finished level
    // files. Those files stay beside it.
    if (packed) game::LevelFilesArchive::Write(folder, folder + "/" + game::LevelFilesArchive::kFileName);
    return folder;
}

void loadFolder(benchmark::State& state, const std::string& folder) {
    engine::Log::setEchoToStderr(false);
    std::int64_t levels = 0;
    for (auto _ : state) {
        auto data = game::GameDataManager::GenerateGameDataFromFolder(game::SystemLanguage::English, folder);
        // Reset on each pass, so the counter reports the levels of one load and not the sum over
        // all iterations. The counting itself is inside the timed loop.
        levels = 0;
        for (auto& [n, pack] : data->PackDatasDict()) levels += data->GetLevelsCount(n);
        benchmark::DoNotOptimize(data);
    }
    state.counters["levels"] = static_cast<double>(levels);
}

void BM_LoadLanguage_Archive(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count. The
    // static map keeps the folder between those calls, so the levels are written once per count
    // and process, before timing starts.
    static std::map<int, std::string> folders;
    int n = static_cast<int>(state.range(0));
    if (!folders.count(n)) folders[n] = syntheticContent(n, true);
    loadFolder(state, folders[n]);
}
BENCHMARK(BM_LoadLanguage_Archive)->Arg(450)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_LoadLanguage_LevelFiles(benchmark::State& state) {
    static std::map<int, std::string> folders;
    int n = static_cast<int>(state.range(0));
    if (!folders.count(n)) folders[n] = syntheticContent(n, false);
    loadFolder(state, folders[n]);
}
BENCHMARK(BM_LoadLanguage_LevelFiles)->Arg(450)->Arg(1800)->Unit(benchmark::kMillisecond);

#ifdef LETTERBLOOM_BUILD_DATA_DIR
void BM_LoadLanguage_ShippedEnglish(benchmark::State& state) {
    std::string folder = std::string(LETTERBLOOM_BUILD_DATA_DIR) + "/content/en";
    // Without this content the benchmark is reported as skipped with an error, and the others
    // still run.
    if (!fs::exists(folder)) {
        state.SkipWithError("the build made no English content");
        return;
    }
    loadFolder(state, folder);
}
BENCHMARK(BM_LoadLanguage_ShippedEnglish)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
