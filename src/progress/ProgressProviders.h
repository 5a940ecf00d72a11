#pragma once
#include "progress/ProgressRecords.h"

#include <memory>
#include <string>

namespace game {

class GameData;
class PackData;
class LevelData;

// Where the progress of a language lives: <persistent>/GameData/<language member name>/...
// Paths are built from the language enumeration and numbers only.
class ProgressPaths {
public:
    static std::string GameDataFolder();  // <persistent>/GameData
    static std::string LanguageFolder(SystemLanguage language);
    static std::string GameProgressFile(SystemLanguage language);
    static std::string PackProgressFile(SystemLanguage language, std::int32_t packNumber);
    static std::string LevelProgressFile(SystemLanguage language, std::int32_t packNumber, std::int32_t levelNumber);
};

// Each provider holds its current record (replaced by every LoadData/ChangeData) and writes it
// to the file of the record's own language, pack and level. Loading writes only to repair: a
// stored file that is empty, not Base64, not a JSON object or lacks a required member is
// rebuilt from the records below it (the game record from the pack records, a pack record from
// its level records, a level record from the content), moved aside under a dated name and
// replaced at once, with one error line; nothing completed in an intact record is lost. A file
// that exists but cannot be read is rebuilt the same way in memory only and not written over.
// Saves queue the record's bytes for SaveQueue's worker: true means queued (false: the stored
// file cannot be read), and the next read of the file, by any provider, sees them.
class GameProgressDataProvider {
public:
    GameProgressData& LoadData(const GameData& gameData);
    bool SaveData();
    // False when the record could not be queued (SaveData's answer).
    bool ChangeData(const GameProgressData& newRecord);
    // A record built by FillDataFromOldData, made current and saved.
    bool ChangeFromOldData(const GameData& gameData, std::int32_t completedLevelsCount);
    GameProgressData& Data() { return data_; }

private:
    GameProgressData data_;
    SystemLanguage language_ = SystemLanguage::English;
};

class PackProgressDataProvider {
public:
    PackProgressData& LoadData(const PackData& packData);
    bool SaveData();
    bool ChangeData(const PackProgressData& newRecord);
    // A record of the pack with the given level states, made current and saved.
    bool ChangeDataFromOldData(const PackData& packData, InsertionOrderedMap<std::int32_t, LevelState> levelStates);
    PackProgressData& Data() { return data_; }

private:
    PackProgressData data_;
    SystemLanguage language_ = SystemLanguage::English;
    std::int32_t packNumber_ = 0;
};

class LevelProgressDataProvider {
public:
    // The record shares its WordData objects with whoever plays the level; keep the pointer.
    std::shared_ptr<LevelProgressData> LoadData(const LevelData& levelData);
    bool SaveData();
    bool ChangeData(std::shared_ptr<LevelProgressData> newRecord);
    std::shared_ptr<LevelProgressData> Data() const { return data_; }

private:
    std::shared_ptr<LevelProgressData> data_ = std::make_shared<LevelProgressData>();
    SystemLanguage language_ = SystemLanguage::English;
    std::int32_t packNumber_ = 0;
    std::int32_t levelNumber_ = 0;
};

// Brings stored progress in line with changed content.
class ProgressReconciliation {
public:
    // Words the level no longer has leave the record; new words are added at the end, closed;
    // words on both sides keep their letter states.
    static void CorrectLevelProgressByLevelDataChanges(LevelProgressData& levelProgress, const LevelData& levelData);
    // Packs the content gained are added to the game record (the first one opened, with its
    // level 1, when every stored pack was completed); both records are saved through the
    // providers. Nothing happens when the record has as many packs as the content or more.
    static void CorrectGameProgressByChanges(GameProgressDataProvider& games, PackProgressDataProvider& packs,
                                             const GameData& gameData);
};

} // namespace game
