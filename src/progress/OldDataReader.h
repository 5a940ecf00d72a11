#pragma once
#include "progress/OldSetting.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SqliteConnection;

// Where the game runs: a device reads the older edition's folder, the development host a test
// copy under the persistent data folder (and keeps it after the import).
enum class OldDataHost { Device, DevelopmentHost };

// Finds, opens and reads the older edition's SQLite database ("lexicove.db") once per
// installation. Static state for the whole run; Reset() gives tests a fresh run.
//
// The preference "qpz_notTryCheckExistOldData" is set and flushed before the file is opened, so
// a database that crashes the reader is not opened at every start. A start that was killed
// before the import finished (the old file is only deleted once the new records are written)
// tries again, up to kMaxImportAttempts starts in all: the records it writes are the same
// each time, and without that retry a kill at the wrong moment would lose the old progress.
class OldDataReader {
public:
    static constexpr const char* kDatabaseFileName = "lexicove.db";
    static constexpr const char* k_notTryCheckExistOldData = "qpz_notTryCheckExistOldData";
    static constexpr const char* k_oldDataImportAttempts = "qpz_oldDataImportAttempts";
    static constexpr const char* k_oldDataImportFinished = "qpz_oldDataImportFinished";
    static constexpr int kMaxImportAttempts = 3;

    // Finds the old file. Runs first in the startup sequence, before the managers exist.
    static void Init(OldDataHost host = OldDataHost::Device);
    // The old file was found by Init and the import is due.
    static bool IsExist() { return s_isExist; }
    // Running on the development host (a test copy is used and kept).
    static bool IsLoadTestDB() { return s_loadTestDB; }
    static const std::string& OldDatabasePath() { return s_oldDatabasePath; }

    // Opens and reads the old file if the import is due; `finishCallback(success)` is called
    // exactly once, before this returns.
    static void TryLoadOldData(bool fillTestDB, const std::function<void(bool)>& finishCallback);
    // The end of an import this run started: later starts leave the old file alone.
    static void ImportFinished();

    // The setting's text as a decimal integer; false (and 0) when missing or not a number.
    static bool TryGetSetting(OldSetting oldSetting, std::int32_t& oldDataValue);
    // The setting's stored text by member name, for the player record's reader.
    static std::optional<std::string> SettingText(std::string_view name);
    static const std::map<std::int32_t, std::int32_t>& OldLevelIdStarsDict() { return oldLevelIdStarsDict; }
    static const std::map<std::int32_t, std::int32_t>& OldAchievementDatas() { return oldAchievementDatas; }

    // Removes the old file (the development host keeps a copy named "<file>_old"). The callback
    // (may be empty) gets the outcome; it is not called when there is no file.
    static void DeleteOldData(const std::function<void(bool)>& deleteFinishCallback = nullptr);

    static void Reset();

private:
    static void SetOldDatabasePath();
    static bool InterruptedImportDue();
    static void LoadData();
    static void LoadOldDatas(SqliteConnection* connection);
    static void LoadOldSettingData(SqliteConnection* connection);
    static void LoadOldAchievementsData(SqliteConnection* connection);
    static void FillTestData(SqliteConnection* connection);
    static SqliteConnection* Connection();

    static inline std::map<std::int32_t, std::int32_t> oldLevelIdStarsDict;
    static inline std::map<OldSetting, std::string> oldSettingDatas;
    static inline std::map<std::int32_t, std::int32_t> oldAchievementDatas;
    static inline std::string s_oldDatabasePath;
    static inline bool s_isExist = false;
    static inline bool s_loadTestDB = false;
    static inline bool s_isLoaded = false;
    static inline bool s_attemptedThisRun = false;
};

} // namespace game
