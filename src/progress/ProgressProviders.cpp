/*
 * Loads and saves the progress records of a game, its packs and its levels, one file per record,
 * and rebuilds a damaged record from the layer below it. A game record is rebuilt from the pack
 * files, a pack record from the level files, and a level record starts again from the content. The
 * providers share one pattern: LoadData fills the current record, ChangeData replaces it, and
 * SaveData queues it under the path its own language and numbers give. The reconciliation at the
 * end fits stored records to content that has changed since they were saved.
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
// Separates a file that cannot be read from one that reads but does not decode: only the second is
// moved aside and replaced.
enum class Stored { Ok, Absent, Damaged, Unreadable };

// The stored record at `path`. An unreadable file is logged by Files and is not written over
// until it reads again; a damaged one is for the caller to rebuild and replace.
template <typename R>
Stored loadStored(const std::string& path, std::unique_ptr<R>& out) {
    // Cleared first, so that after any result but Ok the caller holds null and not a record from
    // before.
    out.reset();
    std::string text;
    switch (engine::Files::readText(path, text)) {
    case engine::ReadStatus::Absent: return Stored::Absent;  // no file: the first state, no error
    case engine::ReadStatus::Unreadable: return Stored::Unreadable;
    case engine::ReadStatus::Ok: break;
    }
    out = R::DecodeData(text);
    return out ? Stored::Ok : Stored::Damaged;
}

// A damaged file goes aside (kept, dated) and the rebuilt record takes its place at once.
template <typename Provider>
void replaceDamaged(const std::string& path, const std::string& rebuiltFrom, Provider& provider) {
    // The damaged file must be moved before SaveData writes to the same path, or its content would
    // be lost.
    std::string aside = engine::Files::moveAside(path);
    engine::Log::error("Progress: " + path + " is damaged; rebuilt from " + rebuiltFrom +
                       (aside.empty() ? std::string() : ", the damaged file kept as " + aside));
    // Saves whatever the provider holds, so callers must put the rebuilt record into the provider
    // before they call this.
    provider.SaveData();
}

// The content decides which words count: each of them must be in the record with all its letters
// on, while further words in the record are ignored. A level without words is not found, though
// the loop has nothing to object to.
bool levelFullyFound(const LevelProgressData& record, const LevelData& level) {
    for (auto& word : level.Words()) {
        auto it = std::find_if(record.WordDataList().begin(), record.WordDataList().end(),
                               [&](auto& w) { return w->Word() == word; });
        if (it == record.WordDataList().end() || !(*it)->AllLettersIsOn()) return false;
    }
    return !level.Words().empty();
}

// The pack's level states as its level files tell them: a level whose file holds every word
// found is completed, one with a file was played (open), and the level after a completed one
// is open, as playing it made it. A pack record is written when its pack opens, so a damaged
// one (`packWasOpened`) means level 1 was open.
PackProgressData packFromLevelFiles(const PackData& packData, bool packWasOpened) {
    PackProgressData pack;
    pack.FillDataFromPackData(packData);
    bool previousCompleted = packWasOpened;
    for (auto& [number, level] : packData.LevelDatasDict()) {
        std::unique_ptr<LevelProgressData> record;
        Stored state = loadStored(ProgressPaths::LevelProgressFile(packData.Language(), packData.PackNumber(), number), record);
        // Starts from the state the content gave, and the max below does not lower it.
        LevelState levelState = pack.GetLevelState(number);
        // If level 1 is fully found, level 2 has a half-filled file and level 3 has none, the
        // states are completed, opened and unchanged. Without a file for level 2 it would still be
        // opened, as it follows a completed level. A level file that is damaged or unreadable also
        // counts as played.
        if (state == Stored::Ok && levelFullyFound(*record, *level)) levelState = LevelState::Completed;
        else if (state != Stored::Absent || previousCompleted) levelState = std::max(levelState, LevelState::Opened);
        pack.SetStateMandatory(number, levelState);
        // Carries over to the next entry, so the result depends on the dictionary running in level
        // order.
        previousCompleted = levelState == LevelState::Completed;
    }
    return pack;
}

// The game's pack states as the pack files (or, where those are damaged, the level files) tell
// them; pack 1 and the pack after a completed one are open. The last played level is the last
// open level of the last open pack, so the map's marker stands on a level that can be played.
GameProgressData gameFromPackFiles(const GameData& gameData) {
    GameProgressData game;
    game.FillDataFromGameData(gameData);
    bool previousCompleted = true;  // pack 1 is always open
    std::int32_t lastPack = 1, lastLevel = 1;
    for (auto& [number, packData] : gameData.PackDatasDict()) {
        std::unique_ptr<PackProgressData> stored;
        Stored state = loadStored(ProgressPaths::PackProgressFile(gameData.Language(), number), stored);
        // A pack file that exists but does not decode proves the pack was opened; with no file at
        // all, the level files alone decide.
        PackProgressData pack = state == Stored::Ok ? *stored : packFromLevelFiles(*packData, state != Stored::Absent);
        bool played = std::any_of(pack.LevelNumbersStatesDictionary().begin(), pack.LevelNumbersStatesDictionary().end(),
                                  [](auto& e) { return e.second != LevelState::Closed; });
        PackState packState = PackState::Closed;
        // An empty pack is kept from counting as completed, because that would open the pack after
        // it.
        if (!pack.LevelNumbersStatesDictionary().empty() && pack.AllLevelIsCompleted()) packState = PackState::Completed;
        else if ((state != Stored::Absent && played) || previousCompleted) packState = PackState::Opened;
        game.SetStateMandatory(number, packState);
        if (packState != PackState::Closed) {
            lastPack = number;
            lastLevel = 1;
            // Takes the highest level that is not closed: with levels 1 to 4 open or completed and
            // 5 closed, it is 4. Each later open pack replaces the pair, so the last one stands.
            for (auto& [level, levelState] : pack.LevelNumbersStatesDictionary())
                if (levelState != LevelState::Closed) lastLevel = std::max(lastLevel, level);
        }
        previousCompleted = packState == PackState::Completed;
    }
    game.SetLastPlayedLevelAndPack(lastPack, lastLevel);
    return game;
}
} // namespace

std::string ProgressPaths::GameDataFolder() { return engine::Files::join(engine::Files::persistentDataDir(), "GameData"); }

std::string ProgressPaths::LanguageFolder(SystemLanguage language) {
    return engine::Files::join(GameDataFolder(), std::string(enumName(language)));
}

std::string ProgressPaths::GameProgressFile(SystemLanguage language) {
    return engine::Files::join(LanguageFolder(language), "gameProgress.json");
}

// Pack 3 gives "packsProgress/pack_3/pack_3.json", with its levels in the same pack folder.
// ProgressBackup lists these folders by the same names, so a change of layout must be made there
// as well.
std::string ProgressPaths::PackProgressFile(SystemLanguage language, std::int32_t packNumber) {
    std::string n = std::to_string(packNumber);
    return LanguageFolder(language) + "/packsProgress/pack_" + n + "/pack_" + n + ".json";
}

std::string ProgressPaths::LevelProgressFile(SystemLanguage language, std::int32_t packNumber, std::int32_t levelNumber) {
    return LanguageFolder(language) + "/packsProgress/pack_" + std::to_string(packNumber) + "/levelsProgress/level_" +
           std::to_string(levelNumber) + ".json";
}

// --- game ------------------------------------------------------------------------------------

GameProgressData& GameProgressDataProvider::LoadData(const GameData& gameData) {
    // The stored record is taken as it is; content added since then is dealt with by
    // CorrectGameProgressByChanges.
    language_ = gameData.Language();
    const std::string path = ProgressPaths::GameProgressFile(language_);
    std::unique_ptr<GameProgressData> stored;
    switch (loadStored(path, stored)) {
    case Stored::Ok: data_ = *stored; break;
    case Stored::Absent:
        data_ = GameProgressData();
        data_.FillDataFromGameData(gameData);
        break;
    case Stored::Unreadable: data_ = gameFromPackFiles(gameData); break;  // in memory only
    case Stored::Damaged:
        data_ = gameFromPackFiles(gameData);
        replaceDamaged(path, "the pack records", *this);
        break;
    }
    return data_;
}

bool GameProgressDataProvider::SaveData() {
    engine::Log::message("SaveGameProgressData");
    // The path follows the record and not the last LoadData, since ChangeData may have brought in
    // a record of another language.
    language_ = data_.Language();
    return engine::Files::writeTextQueued(ProgressPaths::GameProgressFile(language_), data_.EncodeData());
}

// Assigns into the held record, so a reference that LoadData returned shows the new values.
bool GameProgressDataProvider::ChangeData(const GameProgressData& newRecord) {
    data_ = newRecord;
    return SaveData();
}

// Builds the record from a count of completed levels and replaces the current one, whatever it
// held.
bool GameProgressDataProvider::ChangeFromOldData(const GameData& gameData, std::int32_t completedLevelsCount) {
    GameProgressData record;
    record.FillDataFromOldData(gameData, completedLevelsCount);
    return ChangeData(record);
}

// --- pack ------------------------------------------------------------------------------------

PackProgressData& PackProgressDataProvider::LoadData(const PackData& packData) {
    engine::Log::message("LoadPackProgressData");
    language_ = packData.Language();
    packNumber_ = packData.PackNumber();
    const std::string path = ProgressPaths::PackProgressFile(language_, packNumber_);
    std::unique_ptr<PackProgressData> stored;
    switch (loadStored(path, stored)) {
    case Stored::Ok: data_ = *stored; break;
    case Stored::Absent:
        data_ = PackProgressData();
        data_.FillDataFromPackData(packData);
        break;
    // Passing true opens level 1 even when no level file exists: a pack file is there, and one is
    // written when the pack opens.
    case Stored::Unreadable: data_ = packFromLevelFiles(packData, true); break;  // in memory only
    case Stored::Damaged:
        data_ = packFromLevelFiles(packData, true);
        replaceDamaged(path, "the level records", *this);
        break;
    }
    return data_;
}

bool PackProgressDataProvider::SaveData() {
    engine::Log::message("SavePackProgressData");
    language_ = data_.Language();
    packNumber_ = data_.PackNumber();
    return engine::Files::writeTextQueued(ProgressPaths::PackProgressFile(language_, packNumber_), data_.EncodeData());
}

bool PackProgressDataProvider::ChangeData(const PackProgressData& newRecord) {
    data_ = newRecord;
    return SaveData();
}

bool PackProgressDataProvider::ChangeDataFromOldData(const PackData& packData,
                                                     InsertionOrderedMap<std::int32_t, LevelState> levelStates) {
    PackProgressData record;
    record.FillDataFromOldData(packData, std::move(levelStates));
    return ChangeData(record);
}

// --- level -----------------------------------------------------------------------------------

std::shared_ptr<LevelProgressData> LevelProgressDataProvider::LoadData(const LevelData& levelData) {
    // Unlike the game and pack records, this one is held by shared pointer and replaced whole, so
    // whoever still holds the previous level's record keeps it unchanged.
    language_ = levelData.Language();
    packNumber_ = levelData.PackNumber();
    levelNumber_ = levelData.LevelNumber();
    std::string path = ProgressPaths::LevelProgressFile(language_, packNumber_, levelNumber_);
    std::unique_ptr<LevelProgressData> stored;
    Stored state = loadStored(path, stored);
    if (state == Stored::Ok) {
        data_ = std::shared_ptr<LevelProgressData>(std::move(stored));
        return data_;
    }
    // Nothing below a level record to rebuild it from: it starts again from the content.
    data_ = std::make_shared<LevelProgressData>();
    data_->FillDataFromLevelDataWithLetterStates(levelData, false);
    // Only a damaged file is replaced at once. For an absent or unreadable file the new record
    // stays in memory and LoadData writes nothing.
    if (state == Stored::Damaged) replaceDamaged(path, "the level content", *this);
    return data_;
}

bool LevelProgressDataProvider::SaveData() {
    engine::Log::message("SaveLevelProgressData");
    language_ = data_->Language();
    packNumber_ = data_->PackNumber();
    levelNumber_ = data_->LevelNumber();
    return engine::Files::writeTextQueued(ProgressPaths::LevelProgressFile(language_, packNumber_, levelNumber_),
                                          data_->EncodeData());
}

bool LevelProgressDataProvider::ChangeData(std::shared_ptr<LevelProgressData> newRecord) {
    // A null record is refused before anything changes, because SaveData reads through the
    // pointer.
    if (!newRecord) return false;
    data_ = std::move(newRecord);
    return SaveData();
}

// --- reconciliation ----------------------------------------------------------------------------

void ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(LevelProgressData& levelProgress,
                                                                    const LevelData& levelData) {
    // Changes the record in memory only; saving it is up to the caller. Words in both lists keep
    // their letters: with A and B stored and B and C in the content, A goes, B stays as it was and
    // C is added.
    engine::Log::message("CorrectLevelProgressByLevelDataChanges");
    const auto& levelWords = levelData.Words();
    // Collected first and removed afterwards, because removing a word changes the list this loop
    // runs over.
    std::vector<std::string> gone;
    for (auto& w : levelProgress.WordDataList())
        if (std::find(levelWords.begin(), levelWords.end(), w->Word()) == levelWords.end()) gone.push_back(w->Word());
    for (auto& w : gone) levelProgress.RemoveWord(w);
    std::vector<std::string> added;
    for (auto& w : levelWords)
        if (!levelProgress.HasWord(w)) added.push_back(w);
    for (auto& w : added) levelProgress.AddWord(w);
}

void ProgressReconciliation::CorrectGameProgressByChanges(GameProgressDataProvider& games,
                                                          PackProgressDataProvider& packs, const GameData& gameData) {
    // Works on a copy, which ChangeData at the end stores and saves in one step.
    GameProgressData record = games.Data();
    const std::int32_t p = gameData.PacksCount();
    const std::int32_t s = static_cast<std::int32_t>(record.PackNumbersStatesDictionary().size());
    // Only growth is handled: when the content has as many packs as the record or fewer, nothing
    // is changed or saved.
    if (s >= p) return;
    const auto& states = record.PackNumbersStatesDictionary();
    // Must be worked out before the loop, since the packs added there would change the answer. It
    // is also true for an empty record, so pack 1 then opens.
    bool allCompleted = std::all_of(states.begin(), states.end(),
                                    [](const auto& e) { return e.second == PackState::Completed; });
    for (std::int32_t n = s + 1; n <= p; ++n) {
        // With 5 packs stored, all completed, and 7 in the content, pack 6 opens with its level 1
        // and pack 7 is added closed. If any of the 5 is unfinished, both are added closed.
        if (allCompleted && n == s + 1 && gameData.PackExist(n)) {
            // This makes the new pack the current one in `packs`; a caller that needs another pack
            // must load it again afterwards.
            PackProgressData pack = packs.LoadData(*gameData.GetPackData(n));
            pack.TryChangeStateToOpen(1);
            packs.ChangeData(pack);
            record.AddPack(n, PackState::Opened);
        } else {
            record.AddPack(n, PackState::Closed);
        }
    }
    games.ChangeData(record);
}

} // namespace game
