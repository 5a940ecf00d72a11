/*
 * Prepares what the game needs before play: pack configuration, store catalogues, the levels of
 * the current language and the player's progress, including progress carried over from an older
 * edition. Initialize drives the work: PrepareData builds the content and asks the old-data
 * reader, whose answer goes to OldDataDidLoaded, and that loads the player data and raises the
 * flag Initialize waits for. Level content is shared and read-only, with packs and levels numbered
 * without holes. The lookups at the end work on the current language, so they give real answers
 * only after PrepareData.
 */
#include "content/GameDataManager.h"

#include "content/GameData.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "content/PackData.h"
#include "core/DebugConfig.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "monetization/StoreProductsProvider.h"
#include "progress/OldDataReader.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressProviders.h"
#include "settings/SettingsManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

namespace game {
namespace {

// A function-local static, so the source can be set before any manager exists. While it is unset
// the function is empty, and PrepareData falls back to English.
GameDataManager::LanguageSource& languageSource() {
    static GameDataManager::LanguageSource source;
    return source;
}

// Builds one level from its text; nothing (after one error line naming the file) when the
// level cannot be played.
std::shared_ptr<const LevelData> readLevel(std::string_view text, const std::string& file) {
    // Logs the reason and yields nullptr, so each refusal below is a single return.
    auto skip = [&](const std::string& why) {
        engine::Log::error("GameDataManager: level file " + file + " skipped: " + why);
        return nullptr;
    };
    // Only RecordReadError turns into a skipped file; another kind of exception would leave this
    // function and end the whole load.
    try {
        auto level = LevelData::DecodeData(text);
        if (!level) return skip("empty");
        if (auto why = level->UnplayableReason()) return skip(*why);
        return std::make_shared<const LevelData>(std::move(*level));
    } catch (const RecordReadError& e) {
        return skip(e.what());
    }
}

// The navigation takes the count of packs (levels) as the highest number, so a hole would make
// every later number unreachable: the levels after a hole (a refused or missing file) move up,
// with one line per hole, and the pack goes on without it.
GameData::PackDatasMap closeGaps(const std::vector<std::int32_t>& packOrder,
                                 std::map<std::int32_t, std::vector<std::shared_ptr<const LevelData>>>& byPack,
                                 SystemLanguage language, const std::string& folder) {
    GameData::PackDatasMap packs;
    // packOrder holds the packs in the order they were first met, which may follow file names, so
    // it is sorted by number first.
    std::vector<std::int32_t> numbers = packOrder;
    std::sort(numbers.begin(), numbers.end());
    std::int32_t packNumber = 0;
    for (std::int32_t stored : numbers) {
        // The counter steps on every pass, whether or not the numbers agree. With stored packs 1,
        // 2 and 4 the third pass counts 3, so stored pack 4 becomes pack 3.
        if (stored != ++packNumber)
            engine::Log::error("GameDataManager: " + folder + " has no pack " + std::to_string(packNumber) + "; pack " +
                               std::to_string(stored) + " is played as pack " + std::to_string(packNumber));
        auto& levels = byPack[stored];
        // Levels arrive in reading order, where a listing by name puts 10 before 2; the numbering
        // below needs them in numeric order.
        std::stable_sort(levels.begin(), levels.end(),
                         [](auto& a, auto& b) { return a->LevelNumber() < b->LevelNumber(); });
        std::vector<std::shared_ptr<const LevelData>> renumbered;
        std::int32_t levelNumber = 0;
        for (auto& l : levels) {
            ++levelNumber;
            // Levels are shared as const, so one that moves is built anew with the same id,
            // letters and words. Of levels 1 and 3, the second becomes level 2. A level of a moved
            // pack is rebuilt even if its own number stays, but only a changed level number is
            // logged here.
            if (l->PackNumber() != packNumber || l->LevelNumber() != levelNumber) {
                if (l->LevelNumber() != levelNumber)
                    engine::Log::error("GameDataManager: pack " + std::to_string(stored) + " of " + folder +
                                       " has no level " + std::to_string(levelNumber) + "; level " +
                                       std::to_string(l->LevelNumber()) + " is played as level " +
                                       std::to_string(levelNumber));
                renumbered.push_back(std::make_shared<const LevelData>(l->Id(), l->Language(), packNumber, levelNumber,
                                                                       l->Letters(), l->Words()));
            } else {
                renumbered.push_back(l);
            }
        }
        packs.emplace(packNumber, std::make_shared<const PackData>(language, packNumber, renumbered));
    }
    return packs;
}

} // namespace

// Read again at each PrepareData; content already loaded stays in its language until then.
void GameDataManager::SetCurrentLanguageSource(LanguageSource source) { languageSource() = std::move(source); }

engine::Node& GameDataManager::CreateObject(engine::Node& parent) {
    engine::Node& n = parent.addChild("GameDataManager");
    n.addComponent<GameDataManager>();
    return n;
}

// Marks the configuration as given, so a later Initialize does not read the packaged folder over
// it. Store catalogues have a flag of their own and are not touched.
void GameDataManager::SetConfiguration(game::GameConfigDataDictionary dictionary, game::PlayerConfig config) {
    gameConfigDataDictionary = std::move(dictionary);
    playerConfig = config;
    configurationSet = true;
}

void GameDataManager::LoadConfiguration(const std::string& configFolder) {
    SetConfiguration(GameConfigData::LoadDictionary(configFolder),
                     game::PlayerConfig::LoadFile(engine::Files::join(configFolder, game::PlayerConfig::kFileName)));
    // Catalogues handed in earlier win over those in the folder.
    if (!storeCataloguesSet) SetStoreCatalogues(StoreProductDatabasesDictionary::LoadFromFolder(configFolder));
}

void GameDataManager::SetStoreCatalogues(StoreProductDatabasesDictionary dictionary) {
    storeProductDatabaseConfigsDictionary = std::move(dictionary);
    storeCataloguesSet = true;
}

// Follows currentLanguage, which PrepareData sets from the language source.
const StoreProductsDatabaseConfig& GameDataManager::GetCurrentStoreProductsDatabaseConfig() const {
    return storeProductDatabaseConfigsDictionary.Get(currentLanguage);
}

std::shared_ptr<const game::GameData> GameDataManager::GenerateGameDataForLanguageId(SystemLanguage language) {
    std::string folder = engine::Files::join(engine::Files::join(engine::Files::packagedDataDir(), kContentFolderName),
                                             LanguageIdStringForType(language));
    return GenerateGameDataFromFolder(language, folder);
}

// Gathers the levels by stored pack number, then lets closeGaps give them their final numbers. The
// result is a GameData even when nothing could be read, so test PacksCount, not the pointer, for
// missing content.
std::shared_ptr<const game::GameData> GameDataManager::GenerateGameDataFromFolder(SystemLanguage language,
                                                                                  const std::string& folder) {
    std::string id = LanguageIdStringForType(language);
    std::vector<std::int32_t> packOrder;
    std::map<std::int32_t, std::vector<std::shared_ptr<const LevelData>>> byPack;
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    auto add = [&](std::string_view text, const std::string& file) {
        auto level = readLevel(text, file);
        if (!level) return;
        // The first level read under a pack and level number wins. The check follows readLevel, so
        // an unplayable file does not take the number from a good one.
        if (!seen.emplace(level->PackNumber(), level->LevelNumber()).second) {
            engine::Log::error("GameDataManager: level file " + file + " skipped: a second level numbered " +
                               std::to_string(level->LevelNumber()) + " in pack " + std::to_string(level->PackNumber()));
            return;
        }
        auto& list = byPack[level->PackNumber()];
        // Must come before the push: once the list holds a level the pack would no longer be added
        // to packOrder, and closeGaps, which walks packOrder, would leave it out. The move below
        // also empties `level`, so its pack number is read first.
        if (list.empty()) packOrder.push_back(level->PackNumber());
        list.push_back(std::move(level));
    };

    // One archive read when the build packed the language; the level files otherwise.
    std::string archivePath = engine::Files::join(folder, LevelFilesArchive::kFileName);
    // The level files are listed only when no archive could be read; the two sources are not
    // mixed.
    if (auto archive = LevelFilesArchive::Read(archivePath)) {
        for (auto& e : archive->entries) add(e.text, archivePath + ":" + std::string(e.name));
    } else {
        for (auto& name : LevelFilesArchive::ListLevelFiles(folder)) {
            std::string path = engine::Files::join(folder, name);
            auto text = engine::Files::readText(path);
            if (!text) {
                engine::Log::error("GameDataManager: level file " + path + " skipped: cannot be read");
                continue;
            }
            add(*text, path);
        }
    }

    // The packs get the language read back from the folder's id, while the GameData keeps the one
    // asked for; the two can differ if languages share an id.
    auto data = std::make_shared<const game::GameData>(language,
                                                       closeGaps(packOrder, byPack, LanguageForIdString(id), folder));
    if (data->PacksCount() == 0) engine::Log::error("GameDataManager: no level content in " + folder);
    return data;
}

// The order of the steps matters: an interrupted restore is settled first, the configuration must
// be there before PrepareData compares it with the content, and a reset has to come before any
// progress is loaded.
engine::Routine GameDataManager::Initialize() {
    dataPreparingFinished = false;
    // A restore of a backup that a kill interrupted is finished or dropped before anything reads.
    ProgressBackup::FinishInterruptedRestore();
    const std::string configFolder = engine::Files::join(engine::Files::packagedDataDir(), kConfigFolderName);
    if (!configurationSet) LoadConfiguration(configFolder);
    // Covers a configuration given through SetConfiguration, which skips LoadConfiguration and
    // with it the catalogue step.
    if (!storeCataloguesSet) SetStoreCatalogues(StoreProductDatabasesDictionary::LoadFromFolder(configFolder));
    if (resetProgress) ResetProgress();
    PrepareData();
    // OldDataDidLoaded raises the flag as its last act, so whoever awaits this routine finds
    // player data, store products and debug changes in place.
    co_await engine::until([this] { return dataPreparingFinished; });
}

void GameDataManager::PrepareData() {
    currentLanguage = languageSource() ? languageSource()() : SystemLanguage::English;
    currentLocaleGameData = GenerateGameDataForLanguageId(currentLanguage);
    if (!gameConfigDataDictionary.count(currentLanguage))
        engine::Log::error("GameDataManager: no pack configuration for " + std::string(enumName(currentLanguage)));
    // The index operator makes an empty record for a language that has none. Its 0 packs are then
    // fewer than the content's, and each pack gets the shipped default.
    if (auto& config = gameConfigDataDictionary[currentLanguage];
        config.GetPacksCount() < currentLocaleGameData->PacksCount()) {
        // A damaged configuration file: every pack of the content is still listed and played,
        // on the values the build would have given it.
        engine::Log::error("GameDataManager: the pack configuration of " + std::string(enumName(currentLanguage)) +
                           " covers " + std::to_string(config.GetPacksCount()) + " of " +
                           std::to_string(currentLocaleGameData->PacksCount()) + " packs; the rest get the shipped defaults");
        // emplace leaves configured packs as they are: with packs 1 to 7 configured and 10 in the
        // content, only 8, 9 and 10 are added.
        for (auto& [number, pack] : currentLocaleGameData->PackDatasDict())
            config.packConfigDataDict.emplace(number, PackConfigData::ShippedDefault(number));
    }
    // The reader answers before it returns, so the callback runs while this manager is here.
    bool answered = false;
    try {
        OldDataReader::TryLoadOldData(fillTestDB, [this, &answered](bool success) {
            // Raised before the work starts, so an exception thrown by that work does not make the
            // handler below run OldDataDidLoaded a second time.
            answered = true;
            OldDataDidLoaded(success);
        });
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        // A reader that threw without answering is treated as having found no old data, and the
        // preparation goes on.
        if (!answered) OldDataDidLoaded(false);
    }
}

void GameDataManager::OldDataDidLoaded(bool success) {
    engine::Log::message(std::string("OldDataDidLoaded ") + (success ? "True" : "False"));
    bool oldRuDataExist = false;
    if (success) {
        try {
            // The copy needs the new content already built, since it spreads the old progress over
            // its packs and levels.
            oldRuDataExist = CopyProgressDatasFromOldData(*currentLocaleGameData);
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
        }
    }
    engine::Log::message(std::string("copySuccess ") + (oldRuDataExist ? "True" : "False"));
    // The lookup takes settings from OldDataReader, so this call stands before the reader is told
    // that the import has finished.
    playerDataProvider->LoadData(oldRuDataExist, playerConfig.Hints(),
                                 [](std::string_view name) { return OldDataReader::SettingText(name); });
    if (success && (!OldDataReader::IsLoadTestDB() || removeOldData)) OldDataReader::DeleteOldData();
    OldDataReader::ImportFinished();
    storeProductsProvider->Load();
    // Runs after the copy, so debug states are laid over imported progress and are not overwritten
    // by it.
    DebugConfigActionsForSimplifyTesting();
    dataPreparingFinished = true;
}

// Carries over how many old levels were finished, not which ones. The first `completed` levels,
// counted through all packs in order, become Completed, the next one Opened and the rest Closed.
// With packs of 45 levels and 50 finished, that is all of pack 1 and levels 1 to 5 of pack 2, with
// level 6 opened.
bool GameDataManager::CopyProgressDatasFromOldData(const game::GameData& gameData) {
    engine::Log::message("CopyProgressDatasFromOldData");
    std::int32_t completed = 0;
    for (auto& [id, stars] : OldDataReader::OldLevelIdStarsDict())
        if (stars > 1) ++completed;
    // Old data without a finished level still counts as found; there is just no progress to write.
    if (completed == 0) return true;

    // Every write must land: a record that did not is a failed copy, not a finished one.
    game::GameProgressDataProvider games;
    bool written = games.ChangeFromOldData(gameData, completed);
    game::PackProgressDataProvider packs;
    game::LevelProgressDataProvider levels;
    std::int64_t g = 0;  // the level's place in the old edition's one sequence
    for (auto& [packNumber, pack] : gameData.PackDatasDict()) {
        InsertionOrderedMap<std::int32_t, LevelState> states;
        for (auto& [levelNumber, level] : pack->LevelDatasDict()) {
            ++g;
            LevelState state = LevelState::Closed;
            if (g <= completed) {
                state = LevelState::Completed;
                auto record = std::make_shared<LevelProgressData>();
                record->FillDataFromLevelDataWithLetterStates(*level, true);
                // The call stands before `&& written` so that it is made even after an earlier
                // failure; the other way round, one failed write would skip all later ones.
                written = levels.ChangeData(record) && written;
            } else if (g == completed + 1) {
                state = LevelState::Opened;
            }
            // Closed levels are listed too, so the pack's record covers each of its levels.
            states.add(levelNumber, state);
        }
        written = packs.ChangeDataFromOldData(*pack, std::move(states)) && written;
    }
    // The records are queued: only the disk's answer says they landed.
    written = engine::SaveQueue::shared().flush() && written;
    // OldDataDidLoaded catches this, logs it and carries on with the copy counted as failed.
    if (!written) throw std::runtime_error("CopyProgressDatasFromOldData: a progress record could not be written");
    return true;
}

// Lays the debug configuration's overrides over stored progress in three independent blocks. A
// pack number of 0 or less, or one the content lacks, turns off the first or the third. When both
// name the same pack, the third has the last word on the levels it lists.
void GameDataManager::DebugConfigActionsForSimplifyTesting() {
    const game::DebugConfig& debug = CurrentDebugConfig();
    const game::GameData& content = *currentLocaleGameData;
    if (debug.OpenAllLevelsInPack() > 0 && content.PackExist(debug.OpenAllLevelsInPack())) {
        auto pack = content.GetPackData(debug.OpenAllLevelsInPack());
        // A reference to the provider's own record: the loop edits it in place and SaveData, which
        // takes no argument, stores it.
        PackProgressData& record = packProgressDataProvider->LoadData(*pack);
        for (std::int32_t i = 1; i <= pack->LevelsCount(); ++i) record.TryChangeStateToOpen(i);
        packProgressDataProvider->SaveData();
    }
    if (debug.SetCustomPackStates()) {
        GameProgressData& game = gameProgressDataProvider->LoadData(content);
        // Pack n takes entry n - 1, for the packs the record holds: a longer list must not add
        // packs the content does not have, a shorter one leaves the packs after it alone.
        const auto& states = debug.CustomPackStatesDictionary();
        // With 3 states for 10 packs, packs 1 to 3 are set; with 12 states for 10 packs, the last
        // 2 are ignored.
        const std::size_t count = std::min(states.size(), game.PackNumbersStatesDictionary().size());
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t number = static_cast<std::int32_t>(i) + 1;
            game.SetStateMandatory(number, states[i]);
            // Completed and Opened also go through the ordinary transition; other states get only
            // the forced value.
            if (states[i] == PackState::Completed)
                game.TryChangeStateToComplete(number, *packProgressDataProvider, content, debug.PackIsCompleted());
            else if (states[i] == PackState::Opened)
                game.TryChangeStateToOpen(number);
        }
        gameProgressDataProvider->SaveData();
    }
    if (debug.SetCustomLevelStatesToPack() > 0 && content.PackExist(debug.SetCustomLevelStatesToPack())) {
        PackProgressData& record = packProgressDataProvider->LoadData(*content.GetPackData(debug.SetCustomLevelStatesToPack()));
        // As for the packs: only the levels the record holds.
        const auto& states = debug.CustomLevelStatesDictionary();
        const std::size_t count = std::min(states.size(), record.LevelNumbersStatesDictionary().size());
        for (std::size_t i = 0; i < count; ++i)
            record.SetStateMandatory(static_cast<std::int32_t>(i) + 1, states[i]);
        packProgressDataProvider->SaveData();
    }
}

// The store provider receives this manager while it is still being built, before Initialize has
// brought catalogues or content, so its constructor must not ask for them.
GameDataManager::GameDataManager()
    : playerDataProvider(std::make_unique<game::PlayerDataProvider>()),
      gameProgressDataProvider(std::make_unique<game::GameProgressDataProvider>()),
      packProgressDataProvider(std::make_unique<game::PackProgressDataProvider>()),
      levelProgressDataProvider(std::make_unique<game::LevelProgressDataProvider>()),
      storeProductsProvider(std::make_unique<game::StoreProductsProvider>(*this)) {
    // The next level's state comes from that pack's stored record, read through a provider of
    // its own so the manager's current pack record is left as it is.
    game::GameData::SetNextLevelStateReader([](const game::GameData& gameData, std::int32_t packNumber,
                                               std::int32_t levelNumber) {
        // GetPackData turns a number above the pack count into pack 1, so existence is asked
        // first. Without that, pack 11 of 10 would answer with the state of a level in pack 1.
        auto pack = gameData.PackExist(packNumber) ? gameData.GetPackData(packNumber) : nullptr;
        if (!pack) return LevelState::Closed;
        game::PackProgressDataProvider reader;
        return reader.LoadData(*pack).GetLevelState(levelNumber);
    });
}

// Defaulted here, where the provider types behind the unique_ptr members are complete, as deleting
// them requires.
GameDataManager::~GameDataManager() = default;

game::PlayerData& GameDataManager::PlayerData() { return playerDataProvider->GetPlayerData(); }

void GameDataManager::ChangePlayerData(const game::PlayerData& newPlayerData) { playerDataProvider->ChangeData(newPlayerData); }

// Clears the disk only. Records a provider has already loaded stay in memory, which is why
// Initialize calls this before PrepareData.
void GameDataManager::ResetProgress() {
    std::string folder = ProgressPaths::GameDataFolder();
    engine::Log::message("ResetProgress FROM PATH = " + folder);
    std::error_code ec;
    engine::SaveQueue::shared().flush();  // a queued record would bring the folder back
    // The error_code forms report a failure instead of throwing, and a folder that does not exist
    // is not an error.
    if (std::filesystem::exists(folder, ec)) std::filesystem::remove_all(folder, ec);
    if (ec) engine::Log::error("ResetProgress: " + ec.message());
}

// The answer can change source between calls: the shipped file at first, the settings manager's
// record once that is initialized. The file is read at most once per manager and kept in
// loadedDebugConfig, so the returned reference stays valid.
const game::DebugConfig& GameDataManager::CurrentDebugConfig() {
    // The settings manager initialises after this one; until it has, read the shipped file.
    if (SettingsManager* s = SettingsManager::Instance(); s && s->IsInitialized()) return s->DebugConfig();
    if (!loadedDebugConfig)
        loadedDebugConfig = std::make_unique<game::DebugConfig>(game::DebugConfig::LoadFile(
            engine::Files::join(engine::Files::join(engine::Files::packagedDataDir(), kConfigFolderName), "DebugConfig.json")));
    return *loadedDebugConfig;
}

const game::GameConfigData& GameDataManager::CurrentGameConfig() const {
    // Static, so the reference returned for a language without a record outlives the call. A const
    // method cannot insert one as PrepareData does.
    static const game::GameConfigData kEmpty;
    auto it = gameConfigDataDictionary.find(currentLanguage);
    return it == gameConfigDataDictionary.end() ? kEmpty : it->second;
}

// Null until PrepareData has built the content, and for a pack that is missing.
std::shared_ptr<const LevelData> GameDataManager::GetLevelData(std::int32_t packNumber, std::int32_t levelNumber) const {
    return currentLocaleGameData ? currentLocaleGameData->GetLevelData(packNumber, levelNumber) : nullptr;
}

// Always gives a record, even before any configuration is loaded: an unknown number falls back to
// pack 1, then to a default.
const PackConfigData& GameDataManager::GetPackConfigData(std::int32_t packNumber) const {
    return CurrentGameConfig().GetPackConfigData(packNumber);
}

std::int32_t GameDataManager::GetPacksCount() const {
    // Covers every pack of the content (PrepareData fills in what a damaged file lacks).
    return CurrentGameConfig().GetPacksCount();
}

// Takes a theme id, not a pack number, so a true answer does not mean GetLevelData will find a
// pack under the same value.
bool GameDataManager::ExistPack(std::int32_t packId) const { return CurrentGameConfig().ExistPack(packId); }

} // namespace game
