// The small JSON files of the persistent data folder that no other target reads, and the
// catalogue beside the configuration. The first byte picks the file:
//   0 GameData/daily_level_<id>.json, the half-played daily board, fitted to today's level
//   1 word_reports.json, the player's reports from the word review
//   2 GameServices/social.json, the local game service's achievements and scores
//   3 services.json, the addresses and keys of the services (a tester's copy)
//   4 store_<id>.json, the store's catalogue
//   5 analytics/<service>.jsonl, the queue of undelivered events, as a kill may leave it: two
//     bytes of how far an earlier run delivered (its ".acked" file), then the journal
// Each is read as the game reads it, used once, and (where the game writes it back) read again.
#include "FuzzSupport.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "core/DictionaryExtensions.h"
#include "monetization/StoreProductsDatabaseConfig.h"
#include "progress/DailyPuzzleData.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "progress/WordReportsData.h"
#include "services/AnalyticsQueue.h"
#include "services/LocalSocialService.h"
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

constexpr std::int64_t kDay = 20820;
constexpr const char* kLevel =
    R"({"id":1,"language":"English","packNumber":1,"levelNumber":1,"letters":["N","O","Y","U","G","T","S","E"],)"
    R"("words":["GET","NOT","ONE","OUT","YOU","YOUNGEST"]})";

void dailyBoard(const std::string& text) {
    static const game::LevelData level = *game::LevelData::DecodeData(kLevel);
    const std::string path = game::DailyPuzzleData::LevelFilePath("en");
    engine::Files::writeTextAtomic(path, text);
    auto stored = game::DailyPuzzleData::LoadLevel("en", kDay, level.Id());
    if (!stored) return;
    std::unique_ptr<game::LevelProgressData> board;
    try {
        board = game::LevelProgressData::DecodeData(*stored);
    } catch (const std::exception&) {
        return;  // the scene starts the board afresh
    }
    if (!board) return;
    game::ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(*board, level);
    for (auto& word : board->WordDataList()) (void)word->GetHidenLettersCount();
    if (board->WordDataList().size() != level.Words().size()) __builtin_trap();
    // Kept again when the player leaves, and read back on return.
    if (!game::DailyPuzzleData::SaveLevel("en", kDay, level.Id(), board->EncodeData())) __builtin_trap();
    auto again = game::DailyPuzzleData::LoadLevel("en", kDay, level.Id());
    if (!again || !game::LevelProgressData::DecodeData(*again)) __builtin_trap();
}

void wordReports(const std::string& text) {
    engine::Files::writeTextAtomic(engine::Files::join(fuzz_support::scratchDir(), game::WordReportsData::kFileName), text);
    game::WordReportsData reports = game::WordReportsData::Load();
    (void)reports.HasReport("en", "GET");
    reports.Add("en", "GET", game::WordReportsData::Kind::WrongClue);
    if (!game::WordReportsData::Load().HasReport("en", "GET")) __builtin_trap();
}

void social(const std::string& text) {
    engine::Files::writeTextAtomic(game::LocalSocialService::FilePath(), text);
    game::LocalSocialService service;
    (void)service.Achievements();
    (void)service.Leaderboards();
    service.ReportScore(40, "scores");
    service.ReportProgress("level_10", 50.0);
    const auto& boards = service.Leaderboards();
    auto it = boards.find("scores");
    if (it == boards.end() || it->second < 40) __builtin_trap();
}

void services(const std::string& text) {
    const game::ServicesConfig config = game::ServicesConfig::Parse(text);
    if (config.analytics.batchSize < 1 || config.analytics.queueCapacity < 1) __builtin_trap();
}

void storeCatalogue(const std::string& text) {
    const auto catalogue = game::StoreProductsDatabaseConfig::FromJsonText(text, "store_en.json");
    for (auto& product : catalogue.GetProductsForCategory(game::StoreProductData::Category::Hints, false))
        if (!product || catalogue.GetProductWithId(product->ProductId(), false) == nullptr) __builtin_trap();
}

void analyticsQueue(const std::string& text) {
    if (text.size() < 2) return;
    const std::string path = engine::Files::join(fuzz_support::scratchDir(), "analytics/fuzz.jsonl");
    engine::Files::remove(path + ".acked");
    engine::Files::writeTextAtomic(path, text.substr(2));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    // The ack names the journal it counts, as the queue writes it.
    const unsigned long long id = (static_cast<unsigned long long>(st.st_dev) << 32) ^ static_cast<unsigned long long>(st.st_ino);
    const unsigned offset = static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[1]) << 8;
    engine::Files::writeTextAtomic(path + ".acked", std::to_string(id) + " " + std::to_string(offset) + "\n");
    std::atomic<bool> sentNonJson{false};
    {
        game::AnalyticsQueue::Options options;
        options.path = path;
        options.capacity = 8;
        options.batchSize = 3;
        options.name = "fuzz";
        game::AnalyticsQueue queue(options, [&sentNonJson](const std::vector<std::string>& lines, const std::atomic<bool>&) {
            for (auto& line : lines)
                if (!nlohmann::json::accept(line)) sentNonJson = true;
            return game::DeliveryResult::Delivered;
        }, {});
        // Every event left by the earlier run is delivered, none lost in the count.
        if (!queue.waitUntilDelivered(5.0)) __builtin_trap();
    }
    if (sentNonJson) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    fuzz_support::useScratchAsDataFolder();
    if (size == 0) return 0;
    const std::string text = fuzz_support::text(data + 1, size - 1);
    switch (data[0] % 6) {
    case 0: dailyBoard(text); break;
    case 1: wordReports(text); break;
    case 2: social(text); break;
    case 3: services(text); break;
    case 4: storeCatalogue(text); break;
    case 5: analyticsQueue(text); break;
    }
    return 0;
}
