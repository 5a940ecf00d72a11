// A progress backup given to `--import-progress`: the first byte picks the backup text, the
// saved-game archive as it arrives, or the two entries of an archive ("metadata.json", then a
// NUL, then "game.txt") packed by the game's own writer, so the fuzzer reaches what lies
// behind the archive's checksums. Each input is merged into the same
// stored progress, applied, and planned again: a second restore of the same backup must find
// nothing left to change (else every import would rewrite the player's files).
#include "FuzzSupport.h"
#include "core/SystemLanguage.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressProviders.h"
#include "progress/SavedGamesServiceDesktop.h"
#include "progress/ZipArchive.h"

#include <filesystem>

namespace {

// What a player who has finished the first levels has stored (the game's own files).
constexpr const char* kPlayer =
    "eyJkZXZpY2VOYW1lIjoidm0iLCJoaW50cyI6MTEsInNjb3JlcyI6MjUxMCwiYWRkaXRpb25hbFdvcmRzRm91bmRlZENvdW50IjoyMCwiZGlzYWJsZUFkcyI6ZmFsc2V9";
constexpr const char* kGame =
    "eyJsYW5ndWFnZSI6IkVuZ2xpc2giLCJwYWNrTnVtYmVyc1N0YXRlcyI6eyIxIjoiT3BlbmVkIiwiMiI6IkNsb3NlZCIsIjMiOiJDbG9zZWQifSwibGFzdFBs"
    "YXllZFBhY2tOdW1iZXIiOjEsImxhc3RQbGF5ZWRMZXZlbE51bWJlciI6MjJ9";
constexpr const char* kPack =
    "eyJsYW5ndWFnZSI6IkVuZ2xpc2giLCJwYWNrTnVtYmVyIjoxLCJsZXZlbE51bWJlcnNTdGF0ZXMiOnsiMSI6IkNvbXBsZXRlZCIsIjIiOiJDb21wbGV0ZWQi"
    "LCIzIjoiQ29tcGxldGVkIiwiNCI6IkNvbXBsZXRlZCJ9fQ==";
constexpr const char* kLevel =
    "eyJsYW5ndWFnZSI6IkVuZ2xpc2giLCJwYWNrTnVtYmVyIjoxLCJsZXZlbE51bWJlciI6Miwid29yZERhdGFEaWN0Ijp7IkFORCI6W3RydWUsdHJ1ZSx0cnVl"
    "XSwiQ0FOIjpbdHJ1ZSx0cnVlLHRydWVdLCJIQUQiOlt0cnVlLHRydWUsdHJ1ZV0sIlNIRSI6W3RydWUsdHJ1ZSx0cnVlXSwiVEhFIjpbdHJ1ZSx0cnVlLHRy"
    "dWVdLCJTTkFUQ0hFRCI6W3RydWUsdHJ1ZSx0cnVlLHRydWUsdHJ1ZSx0cnVlLHRydWUsdHJ1ZV19LCJ3b3JkRGVzY3JpcHRpb25zVmlld2VkRGljdCI6eyJB"
    "TkQiOmZhbHNlLCJDQU4iOmZhbHNlLCJIQUQiOmZhbHNlLCJTSEUiOmZhbHNlLCJUSEUiOnRydWUsIlNOQVRDSEVEIjpmYWxzZX0sImZvdW5kZWRBZGRpdGlv"
    "bmFsV29yZHMiOlsiQVRFIl0sImhpbnRVc2VkIjp0cnVlfQ==";

void storeProgress() {
    std::error_code ec;
    const std::string& root = fuzz_support::scratchDir();
    for (auto& entry : std::filesystem::directory_iterator(root, ec)) std::filesystem::remove_all(entry.path(), ec);
    using game::ProgressPaths;
    const auto en = game::SystemLanguage::English;
    engine::Files::writeTextAtomic(game::PlayerDataProvider::FilePath(), kPlayer);
    engine::Files::writeTextAtomic(ProgressPaths::GameProgressFile(en), kGame);
    engine::Files::writeTextAtomic(ProgressPaths::PackProgressFile(en, 1), kPack);
    engine::Files::writeTextAtomic(ProgressPaths::LevelProgressFile(en, 1, 2), kLevel);
    engine::Prefs::unload();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    fuzz_support::useScratchAsDataFolder();
    if (size == 0) return 0;
    storeProgress();
    const std::string rest = fuzz_support::text(data + 1, size - 1);
    std::string error;
    std::optional<game::ProgressBackup::Plan> plan;
    std::string backupText = rest;
    if (data[0] % 3 == 0) {
        plan = game::ProgressBackup::PlanRestore(rest, error);
    } else {
        // Outside the persistent folder, as a file handed over by the player.
        const std::string path = fuzz_support::scratchDir() + ".lbsave";
        if (data[0] % 3 == 1) {
            engine::Files::writeBytesAtomic(path, rest.data(), rest.size());
        } else {
            const auto nul = rest.find('\0');
            if (nul == std::string::npos) return 0;
            auto bytes = game::ZipArchive::Write({{game::SavedGameArchive::kMetadataEntry, rest.substr(0, nul)},
                                                  {game::SavedGameArchive::kGameEntry, rest.substr(nul + 1)}},
                                                 error);
            if (!bytes) return 0;
            engine::Files::writeBytesAtomic(path, bytes->data(), bytes->size());
        }
        auto content = game::SavedGameArchive::Read(path, error);
        engine::Files::remove(path);
        if (!content) return 0;
        backupText = content->text;
        plan = game::ProgressBackup::PlanRestore(backupText, error);
    }
    if (!plan) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!game::ProgressBackup::Apply(*plan, error)) __builtin_trap();
    auto second = game::ProgressBackup::PlanRestore(backupText, error);
    if (!second || !second->Empty()) __builtin_trap();
    return 0;
}
