// Moving progress: the backup of a player who finished 20 packs of 45 levels (English, 15 words
// per level, every letter open, the next pack started) written as an archive, and its restore
// onto a new installation (the merge plan, then the staged writes). Reports the archive's size.
#include "content/LevelData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressProviders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace game;

// Together these set the size of the stored player: 20 x 45 = 900 finished levels plus the first
// level of pack 21 make 901 level records, beside 21 pack records.
constexpr int kPacks = 20;
constexpr int kLevelsPerPack = 45;
constexpr int kWordsPerLevel = 15;

// Deletes whatever an earlier run left under this name and returns an empty folder. A second call
// with the same name discards the first call's files, so each use needs its own name.
std::string folder(const std::string& name) {
    std::string p = (fs::temp_directory_path() / ("letterbloom-progress-bench-" + name)).string();
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Draws eight letters, repeats allowed, then builds the words from those letters alone. The result
// depends on the generator's state, so the order of calls decides each level's content.
LevelData level(std::mt19937& rng, int pack, int number) {
    std::vector<std::string> letters;
    for (int i = 0; i < 8; ++i) letters.push_back(std::string(1, static_cast<char>('a' + rng() % 26)));
    std::vector<std::string> words;
    for (int w = 0; w < kWordsPerLevel; ++w) {
        std::string word;
        // Lengths run from 3 to 7: a draw of 9 gives 3 + 9 % 5 = 7 letters.
        for (int i = 0, n = 3 + static_cast<int>(rng() % 5); i < n; ++i) word += letters[rng() % 8];
        words.push_back(word + std::to_string(w));  // distinct
    }
    // Pack 3, level 7 gets id 307; ids stay distinct while level numbers are below 100.
    return LevelData(pack * 100 + number, SystemLanguage::English, pack, number, letters, words);
}

// Writes the game record, then each pack with its levels, then the player record, all into `dir`,
// which stays the persistent data folder afterwards. The fixed seed gives the same words on every
// run, so archive sizes can be compared.
void storePlayer(const std::string& dir) {
    engine::Files::setPersistentDataDir(dir);
    engine::Prefs::unload();
    std::mt19937 rng(7);
    GameProgressData game;
    game.language = SystemLanguage::English;
    for (int p = 1; p <= kPacks + 1; ++p) game.AddPack(p, p <= kPacks ? PackState::Completed : PackState::Opened);
    GameProgressDataProvider().ChangeData(game);
    for (int p = 1; p <= kPacks + 1; ++p) {
        PackProgressData pack;
        pack.language = SystemLanguage::English;
        pack.packNumber = p;
        for (int l = 1; l <= kLevelsPerPack; ++l)
            pack.AddLevel(l, p <= kPacks ? LevelState::Completed : (l == 1 ? LevelState::Opened : LevelState::Closed));
        PackProgressDataProvider().ChangeData(pack);
        // Pack 21 is only started, so it gets one level record, without the finished flag passed
        // below.
        for (int l = 1; l <= (p <= kPacks ? kLevelsPerPack : 1); ++l) {
            auto record = std::make_shared<LevelProgressData>();
            record->FillDataFromLevelDataWithLetterStates(level(rng, p, l), p <= kPacks);
            LevelProgressDataProvider().ChangeData(record);
        }
    }
    PlayerData player;
    player.FillDefaultData(40);
    player.scores = 25000;
    PlayerDataProvider().ChangeData(player);
}

// The static makes the player once per process, on the first call, and later calls only return the
// path. Since restoring points the data folder elsewhere, callers must set it again themselves.
const std::string& playerDir() {
    static const std::string dir = [] {
        std::string d = folder("player");
        storePlayer(d);
        return d;
    }();
    return dir;
}

void BM_BackUp20Packs(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const std::string& dir = playerDir();
    engine::Files::setPersistentDataDir(dir);
    const std::string archive = folder("archive") + "/progress.lbsave";
    for (auto _ : state) {
        std::string error;
        if (!ProgressBackup::ExportTo(archive, error)) state.SkipWithError(error.c_str());
    }
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive));
    // One more backup, outside the timed loop, gives the text's size to set against the archive's.
    state.counters["backup_text_bytes"] = static_cast<double>(ProgressBackup::Create().size());
}
BENCHMARK(BM_BackUp20Packs)->Unit(benchmark::kMillisecond);

void BM_Restore20PacksOntoANewInstallation(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Files::setPersistentDataDir(playerDir());
    const std::string archive = folder("restore-archive") + "/progress.lbsave";
    std::string error;
    ProgressBackup::ExportTo(archive, error);
    std::size_t files = 0;
    for (auto _ : state) {
        // The previous iteration filled the target, so it is emptied again with the clock stopped;
        // only planning and applying are timed.
        state.PauseTiming();
        const std::string target = folder("target");
        engine::Files::setPersistentDataDir(target);
        engine::Prefs::unload();
        state.ResumeTiming();
        auto plan = ProgressBackup::PlanRestoreFrom(archive, error);
        if (!plan || !ProgressBackup::Apply(*plan, error)) state.SkipWithError(error.c_str());
        files = plan ? plan->files.size() : 0;
    }
    state.counters["files_written"] = static_cast<double>(files);
}
BENCHMARK(BM_Restore20PacksOntoANewInstallation)->Unit(benchmark::kMillisecond)->Iterations(5);

// The plan is never applied, so every iteration merges the archive against the same records it was
// exported from.
void BM_PlanRestoreOntoTheSamePlayer(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Files::setPersistentDataDir(playerDir());
    const std::string archive = folder("same-archive") + "/progress.lbsave";
    std::string error;
    ProgressBackup::ExportTo(archive, error);
    for (auto _ : state) {
        auto plan = ProgressBackup::PlanRestoreFrom(archive, error);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanRestoreOntoTheSamePlayer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
