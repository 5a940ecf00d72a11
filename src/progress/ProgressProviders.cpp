/*
 * Loads and saves the game, pack and level progress records, and adjusts them when the content has
 * changed. A load derives the file path from the content object, decodes the file through
 * loadStored, and builds a first record from the content if that gives nothing. A save takes
 * language and numbers from the record itself, then encodes it and replaces the file. The
 * reconciliation functions work on records that are already loaded, so the providers' LoadData
 * must run first.
 */
#include "progress/ProgressProviders.h"

#include "content/GameData.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game {
namespace {
// Works for a record type whose static DecodeData returns a null pointer on failure. Callers get
// null both for a missing and for a damaged file and treat them alike; only the log tells them
// apart.
template <typename R>
std::unique_ptr<R> loadStored(const std::string& path) {
    auto text = engine::Files::readText(path);
    if (!text) return nullptr;  // no file: the first state, no error
    auto r = R::DecodeData(*text);
    if (!r) engine::Log::error("Progress: " + path + " is damaged; starting it again from the content");
    return r;
}
} // namespace

std::string ProgressPaths::GameDataFolder() { return engine::Files::join(engine::Files::persistentDataDir(), "GameData"); }

// The enumeration member's name becomes a folder name, so renaming a member would leave its
// existing progress behind under the old name.
std::string ProgressPaths::LanguageFolder(SystemLanguage language) {
    return engine::Files::join(GameDataFolder(), std::string(enumName(language)));
}

std::string ProgressPaths::GameProgressFile(SystemLanguage language) {
    return engine::Files::join(LanguageFolder(language), "gameProgress.json");
}

// Pack 3 gives "packsProgress/pack_3/pack_3.json" below the language folder.
std::string ProgressPaths::PackProgressFile(SystemLanguage language, std::int32_t packNumber) {
    std::string n = std::to_string(packNumber);
    return LanguageFolder(language) + "/packsProgress/pack_" + n + "/pack_" + n + ".json";
}

// Level files sit inside their pack's folder: pack 3, level 7 gives
// "packsProgress/pack_3/levelsProgress/level_7.json".
std::string ProgressPaths::LevelProgressFile(SystemLanguage language, std::int32_t packNumber, std::int32_t levelNumber) {
    return LanguageFolder(language) + "/packsProgress/pack_" + std::to_string(packNumber) + "/levelsProgress/level_" +
           std::to_string(levelNumber) + ".json";
}

// --- game ------------------------------------------------------------------------------------

GameProgressData& GameProgressDataProvider::LoadData(const GameData& gameData) {
    language_ = gameData.Language();
    if (auto stored = loadStored<GameProgressData>(ProgressPaths::GameProgressFile(language_))) {
        data_ = *stored;
    } else {
        // Emptied first because filling only adds packs: entries left from an earlier language
        // would survive and keep their states.
        data_ = GameProgressData();
        data_.FillDataFromGameData(gameData);
    }
    return data_;
}

bool GameProgressDataProvider::SaveData() {
    engine::Log::message("SaveGameProgressData");
    // Taken from the record again, since ChangeData may have brought in one of another language
    // than the last load.
    language_ = data_.Language();
    return engine::Files::writeTextAtomic(ProgressPaths::GameProgressFile(language_), data_.EncodeData());
}

void GameProgressDataProvider::ChangeData(const GameProgressData& newRecord) {
    data_ = newRecord;
    SaveData();
}

// --- pack ------------------------------------------------------------------------------------

PackProgressData& PackProgressDataProvider::LoadData(const PackData& packData) {
    engine::Log::message("LoadPackProgressData");
    language_ = packData.Language();
    packNumber_ = packData.PackNumber();
    if (auto stored = loadStored<PackProgressData>(ProgressPaths::PackProgressFile(language_, packNumber_))) {
        data_ = *stored;
    } else {
        // A fresh record for the same reason as in the game provider: AddLevel leaves level
        // numbers that are already present untouched.
        data_ = PackProgressData();
        data_.FillDataFromPackData(packData);
    }
    return data_;
}

bool PackProgressDataProvider::SaveData() {
    engine::Log::message("SavePackProgressData");
    // The record decides the target file, so a pack passed to ChangeData is written under its own
    // number, whichever pack was loaded before.
    language_ = data_.Language();
    packNumber_ = data_.PackNumber();
    return engine::Files::writeTextAtomic(ProgressPaths::PackProgressFile(language_, packNumber_), data_.EncodeData());
}

void PackProgressDataProvider::ChangeData(const PackProgressData& newRecord) {
    data_ = newRecord;
    SaveData();
}

// --- level -----------------------------------------------------------------------------------

std::shared_ptr<LevelProgressData> LevelProgressDataProvider::LoadData(const LevelData& levelData) {
    language_ = levelData.Language();
    packNumber_ = levelData.PackNumber();
    levelNumber_ = levelData.LevelNumber();
    std::string path = ProgressPaths::LevelProgressFile(language_, packNumber_, levelNumber_);
    if (auto stored = loadStored<LevelProgressData>(path)) {
        // The pointer is replaced and the old object is not overwritten, so a holder of the
        // previous level's record keeps that record unchanged.
        data_ = std::shared_ptr<LevelProgressData>(std::move(stored));
    } else {
        data_ = std::make_shared<LevelProgressData>();
        data_->FillDataFromLevelDataWithLetterStates(levelData, false);
    }
    return data_;
}

bool LevelProgressDataProvider::SaveData() {
    engine::Log::message("SaveLevelProgressData");
    language_ = data_->Language();
    packNumber_ = data_->PackNumber();
    levelNumber_ = data_->LevelNumber();
    return engine::Files::writeTextAtomic(ProgressPaths::LevelProgressFile(language_, packNumber_, levelNumber_),
                                          data_->EncodeData());
}

void LevelProgressDataProvider::ChangeData(std::shared_ptr<LevelProgressData> newRecord) {
    // A null record is ignored, which keeps data_ non-null for SaveData to dereference.
    if (!newRecord) return;
    data_ = std::move(newRecord);
    SaveData();
}

// --- reconciliation ----------------------------------------------------------------------------

void ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(LevelProgressData& levelProgress,
                                                                    const LevelData& levelData) {
    engine::Log::message("CorrectLevelProgressByLevelDataChanges");
    const auto& levelWords = levelData.Words();
    // Collected before removal, because RemoveWord erases from the very list this loop walks.
    std::vector<std::string> gone;
    for (auto& w : levelProgress.WordDataList())
        if (std::find(levelWords.begin(), levelWords.end(), w->Word()) == levelWords.end()) gone.push_back(w->Word());
    for (auto& w : gone) levelProgress.RemoveWord(w);
    std::vector<std::string> added;
    for (auto& w : levelWords)
        if (!levelProgress.HasWord(w)) added.push_back(w);
    // Nothing is saved here; that is left to the caller. A record with CAT, DOG and a level with
    // SUN, DOG ends as DOG, SUN: kept words stay in front, whatever the level's order.
    for (auto& w : added) levelProgress.AddWord(w);
}

void ProgressReconciliation::CorrectGameProgressByChanges(GameProgressDataProvider& games,
                                                          PackProgressDataProvider& packs, const GameData& gameData) {
    // A working copy: the provider's record stays as it was until ChangeData at the end.
    GameProgressData record = games.Data();
    const std::int32_t p = gameData.PacksCount();
    const std::int32_t s = static_cast<std::int32_t>(record.PackNumbersStatesDictionary().size());
    if (s >= p) return;
    const auto& states = record.PackNumbersStatesDictionary();
    // Evaluated before any pack is added, since the new entries would make it false. It is true
    // for an empty record, so pack 1 is then opened.
    bool allCompleted = std::all_of(states.begin(), states.end(),
                                    [](const auto& e) { return e.second == PackState::Completed; });
    // New numbers continue from the stored count. With 3 stored packs, all completed, and 5 in the
    // content, pack 4 is opened and pack 5 is added closed.
    for (std::int32_t n = s + 1; n <= p; ++n) {
        if (allCompleted && n == s + 1 && gameData.PackExist(n)) {
            PackProgressData pack = packs.LoadData(*gameData.GetPackData(n));
            pack.TryChangeStateToOpen(1);
            // The pack is written before the game record. If the run ends between the two, the
            // game record is still short of packs and the next call repeats the step without harm.
            // The pack provider is left holding this pack.
            packs.ChangeData(pack);
            record.AddPack(n, PackState::Opened);
        } else {
            record.AddPack(n, PackState::Closed);
        }
    }
    games.ChangeData(record);
}

} // namespace game
