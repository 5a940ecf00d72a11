/*
 * Brings the older edition's database into memory once and keeps the marks that decide whether a
 * later start tries again. Init fixes the path and whether an import is due, so it has to run
 * before TryLoadOldData, which records the attempt, opens the file and copies three tables into
 * static maps. The getters then answer from those maps, not from the file. ImportFinished stores
 * the end of the import, and DeleteOldData closes the connection and disposes of the file; the
 * maps stay filled until Reset.
 */
#include "progress/OldDataReader.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/node/Node.h"
#include "progress/LegacyDataFolder.h"
#include "progress/PlayerPrefsHelper.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace game {
namespace {
using Ops = SqliteConnectionOperationsExtension;

// The one controller slot of the run. TryLoadOldData fills it when it is empty, and Connection,
// DeleteOldData and Reset reach the controller through it.
engine::WeakRef<DatabaseController>& oldDatabaseController() {
    static engine::WeakRef<DatabaseController> controller;
    return controller;
}

const char* boolText(bool v) { return v ? "True" : "False"; }

// Accepts a whole decimal number that fits 32 bits, with spaces around it allowed: " 12 " gives 12
// and "-3" gives -3. "12a", "+5", "2147483648" and empty text give nothing, so a damaged cell is
// never read as a partial number.
std::optional<std::int32_t> parseInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer must have reached the end of the text; from_chars alone would accept "12a"
    // as 12.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Cell [column][row] of a column-major table, or nothing when the table lacks it.
const std::string* cell(const StringTable& table, std::size_t column, std::size_t row) {
    if (column >= table.size() || row >= table[column].size()) return nullptr;
    return &table[column][row];
}

// Counts by the first column alone, so loops over the rows still fetch their values through cell,
// which copes with a shorter or absent column.
std::size_t rowCount(const StringTable& table) { return table.empty() ? 0 : table[0].size(); }

// Only a stored table is read: a view in its place computes its rows when read, and one that
// never ends would hold the startup for good. Names match as SQLite matches them, in any case.
bool storedTable(SqliteConnection* connection, const std::string& name) {
    StringTable schema;  // type, name, tbl_name, rootpage, sql
    Ops::OperationSelectAllTable(connection, "sqlite_master", schema);
    auto same = [&name](const std::string& other) {
        return other.size() == name.size() && std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (std::size_t r = 0; r < rowCount(schema); ++r) {
        const std::string* type = cell(schema, 0, r);
        const std::string* entry = cell(schema, 1, r);
        if (!type || !entry || !same(*entry) || *type == "table") continue;
        engine::Log::error("OldDataReader: " + name + " is a " + *type + ", not a table; not read");
        return false;
    }
    // Nothing but a table carries this name. That includes a name the schema does not list at all:
    // the caller's own select then deals with the absence.
    return true;
}

// The builder logs a failed query and returns what it read before it; the reader reports it
// in its own words, as an error, and keeps those rows.
void reportFailure(SqliteConnection* connection, const std::string& before) {
    // Comparing with the text saved before the query keeps an earlier error on the same connection
    // from being logged as a new one.
    if (connection && connection->lastError() != before && !connection->lastError().empty())
        engine::Log::error("Error = " + connection->lastError());
}
} // namespace

void OldDataReader::Init(OldDataHost host) {
    engine::Log::message("OldDataReader Init");
    // Cleared first, so a repeated Init does not keep the path or the answer of the one before.
    s_isExist = false;
    s_oldDatabasePath.clear();
    if (host == OldDataHost::DevelopmentHost) {
        s_loadTestDB = true;
        s_oldDatabasePath = engine::Files::join(engine::Files::join(engine::Files::persistentDataDir(), "TestOldData"),
                                                kDatabaseFileName);
    } else {
        SetOldDatabasePath();
    }
    engine::Log::message(s_oldDatabasePath);
    // With no path s_isExist stays false, and TryLoadOldData then reports false without touching
    // any preference.
    if (s_oldDatabasePath.empty()) return;
    const bool exists = engine::Files::exists(s_oldDatabasePath);
    // s_isExist says more than that the file is there: the preferences must also still allow an
    // attempt. After a finished import it stays false even if the file remains, while the log line
    // below reports the file itself.
    if (!PlayerPrefsHelper::GetBool(k_notTryCheckExistOldData, false) || InterruptedImportDue()) s_isExist = exists;
    engine::Log::message(std::string("File.Exists(s_oldDatabasePath) = ") + boolText(exists));
}

void OldDataReader::SetOldDatabasePath() {
    std::string folder = PlatformLegacyDataPathGetter().GetPath();
    engine::Log::message("coronaFilesSavePath = " + folder);
    if (!folder.empty()) s_oldDatabasePath = engine::Files::join(folder, kDatabaseFileName);
}

// True when an earlier start set the "not try" mark, no finish was recorded and attempts remain.
// With a limit of 3, a stored count of 1 or 2 allows another try and a count of 3 ends them.
bool OldDataReader::InterruptedImportDue() {
    return PlayerPrefsHelper::GetBool(k_notTryCheckExistOldData, false) &&
           !PlayerPrefsHelper::GetBool(k_oldDataImportFinished, false) &&
           engine::Prefs::getInt(k_oldDataImportAttempts, 0) < kMaxImportAttempts;
}

// Reports false when nothing is due, when the file has gone since Init, or when the database does
// not open. A result of true means that it opened, not that every table had usable rows.
void OldDataReader::TryLoadOldData(bool fillTestDB, const std::function<void(bool)>& finishCallback) {
    const bool notTry = PlayerPrefsHelper::GetBool(k_notTryCheckExistOldData, false);
    engine::Log::message(std::string("PlayerPrefsHelper.GetBool(k_notTryCheckExistOldData) = ") + boolText(notTry));
    engine::Log::message(std::string("s_isExist = ") + boolText(s_isExist));
    engine::Log::message(std::string("s_isLoaded = ") + boolText(s_isLoaded));
    // s_isLoaded blocks a second read in the same run, which InterruptedImportDue alone would
    // allow while the import is not yet marked finished.
    if (!s_isLoaded && (!notTry || InterruptedImportDue()) && s_isExist) {
        // Stored before the file is touched: never tried again, even after a crash in here.
        PlayerPrefsHelper::SetBool(k_notTryCheckExistOldData, true);
        // Counted and flushed together with the mark. A first start killed after this point leaves
        // the mark set, a count of 1 and no finish, which InterruptedImportDue turns into a second
        // try.
        engine::Prefs::setInt(k_oldDataImportAttempts, engine::Prefs::getInt(k_oldDataImportAttempts, 0) + 1);
        engine::Prefs::save();
        s_attemptedThisRun = true;
        if (engine::Files::exists(s_oldDatabasePath)) {
            engine::Log::message("_oldDatabasePath File.Exists");
            if (!oldDatabaseController()) {
                engine::Node& node = engine::World::current().persistentRoot().addChild("oldDB");
                oldDatabaseController().reset(&node.addComponent<DatabaseController>());
            }
            bool result = false;
            // The callback writes to the local result, which is read right after the call, so this
            // relies on OpenFromCustomLocation running it before it returns.
            oldDatabaseController()->OpenFromCustomLocation(s_oldDatabasePath, [&](bool opened) {
                result = opened;
                if (!opened) return;
                // The test values must be written before LoadData, or the maps would hold the
                // values from before the change.
                if (fillTestDB && s_loadTestDB) FillTestData(Connection());
                LoadData();
                s_isLoaded = true;
            });
            if (finishCallback) finishCallback(result);
            return;
        }
    }
    if (finishCallback) finishCallback(false);
}

// Does nothing unless this run made an attempt, so a start without an import leaves the finished
// mark alone. While that mark is stored, InterruptedImportDue is false whatever the attempt count
// says.
void OldDataReader::ImportFinished() {
    if (!s_attemptedThisRun) return;
    s_attemptedThisRun = false;
    PlayerPrefsHelper::SetBool(k_oldDataImportFinished, true);
    engine::Prefs::save();
}

// Null until TryLoadOldData has created the controller, and again after Reset; callers check for
// it.
SqliteConnection* OldDataReader::Connection() {
    DatabaseController* c = oldDatabaseController().get();
    return c ? c->Connection() : nullptr;
}

void OldDataReader::LoadData() {
    SqliteConnection* connection = Connection();
    if (!connection) return;
    engine::Log::message(std::string("ConnectionState = ") + (connection->isOpen() ? "Open" : "Closed"));
    LoadOldDatas(connection);
    LoadOldSettingData(connection);
    LoadOldAchievementsData(connection);
}

// Columns are taken by position, 0 for the id and 4 for the stars, so the column order of the
// table matters. A row with "12" in column 0 and "3" in column 4 stores 12 -> 3. Rows where either
// cell is missing or not a number are skipped, and a repeated id keeps the later row.
void OldDataReader::LoadOldDatas(SqliteConnection* connection) {
    engine::Log::message("LoadOldDatas");
    const std::string before = connection->lastError();
    StringTable table;
    if (!storedTable(connection, "Levels")) return;
    Ops::OperationSelectAllTable(connection, "Levels", table);
    reportFailure(connection, before);
    if (table.empty()) return;
    engine::Log::message("fill _oldLevelIdStarsDict");
    for (std::size_t r = 0; r < rowCount(table); ++r) {
        const std::string* id = cell(table, 0, r);
        const std::string* stars = cell(table, 4, r);
        auto idValue = id ? parseInt(*id) : std::nullopt;
        auto starsValue = stars ? parseInt(*stars) : std::nullopt;
        if (idValue && starsValue) oldLevelIdStarsDict[*idValue] = *starsValue;
    }
}

void OldDataReader::LoadOldSettingData(SqliteConnection* connection) {
    engine::Log::message("LoadOldSettingData");
    const std::string before = connection->lastError();
    StringTable table;
    if (!storedTable(connection, "Settings")) return;
    Ops::OperationSelectAllTable(connection, "Settings", table);
    reportFailure(connection, before);
    for (std::size_t r = 0; r < rowCount(table); ++r) {
        const std::string* name = cell(table, 0, r);
        const std::string* value = cell(table, 1, r);
        if (!name || !value) continue;
        // The name column may hold a member's name or its number: "hints" and "4" both lead to
        // OldSetting::hints. Rows that match neither are dropped. The value is kept as text, and
        // TryGetSetting parses it only when asked.
        std::optional<OldSetting> setting = enumFromName<OldSetting>(*name);
        if (!setting)
            if (auto n = parseInt(*name)) setting = enumFromNumber<OldSetting>(*n);
        if (setting) oldSettingDatas[*setting] = *value;
    }
}

// Works like LoadOldDatas, but takes the value from column 1.
void OldDataReader::LoadOldAchievementsData(SqliteConnection* connection) {
    engine::Log::message("LoadOldAchievementsData");
    const std::string before = connection->lastError();
    StringTable table;
    if (!storedTable(connection, "Achievements")) return;
    Ops::OperationSelectAllTable(connection, "Achievements", table);
    reportFailure(connection, before);
    for (std::size_t r = 0; r < rowCount(table); ++r) {
        const std::string* id = cell(table, 0, r);
        const std::string* value = cell(table, 1, r);
        auto idValue = id ? parseInt(*id) : std::nullopt;
        auto v = value ? parseInt(*value) : std::nullopt;
        if (idValue && v) oldAchievementDatas[*idValue] = *v;
    }
    // Logs the map and not the rows, so the ids come out in ascending order, each with the value
    // that was kept.
    for (auto& [id, value] : oldAchievementDatas)
        engine::Log::message("id " + std::to_string(id) + " = " + std::to_string(value));
}

// Rewrites the test copy as a partly played game: the rows are numbered 1, 2, 3 and so on in the
// order read, and those before a get 0 stars. With a = 100, rows 1 to 99 get "0" and rows from 100
// on get a random draw. If the table has fewer than a rows, all get "0".
void OldDataReader::FillTestData(SqliteConnection* connection) {
    if (!connection) return;
    const int a = engine::Random::shared().range(40, 500);
    std::vector<std::int32_t> ids;
    Ops::OperationSelect(connection, "id", "Levels", ids);
    std::int64_t k = 0;
    for (std::int32_t id : ids) {
        ++k;
        std::string stars = k < a ? "0" : std::to_string(engine::Random::shared().range(0, 3));
        Ops::OperationUpdate(connection, "Levels", "number", SqlValue{k}, "id", LogicOperation::EQUALS, std::to_string(id));
        Ops::OperationUpdate(connection, "Levels", "stars", SqlValue{stars}, "id", LogicOperation::EQUALS, std::to_string(id));
    }
}

// The output is zeroed first, so it is 0 on both failure paths. Only the return value tells a
// stored "0" from a missing setting.
bool OldDataReader::TryGetSetting(OldSetting oldSetting, std::int32_t& oldDataValue) {
    oldDataValue = 0;
    auto it = oldSettingDatas.find(oldSetting);
    if (it == oldSettingDatas.end()) return false;
    auto v = parseInt(it->second);
    if (!v) return false;
    oldDataValue = *v;
    return true;
}

// Gives the text as stored, even when it is not a number. Unlike the loader, it looks up by member
// name alone, with no fallback to a number.
std::optional<std::string> OldDataReader::SettingText(std::string_view name) {
    auto setting = enumFromName<OldSetting>(name);
    if (!setting) return std::nullopt;
    auto it = oldSettingDatas.find(*setting);
    if (it == oldSettingDatas.end()) return std::nullopt;
    return it->second;
}

void OldDataReader::DeleteOldData(const std::function<void(bool)>& deleteFinishCallback) {
    engine::Log::message("DeleteOldData");
    if (!engine::Files::exists(s_oldDatabasePath)) return;
    // Remembered before the flag is cleared, because the flag decides below between copying and
    // removing.
    const bool keepCopy = s_loadTestDB;
    s_loadTestDB = false;
    // The connection goes first: the file is not removed under an open handle.
    if (DatabaseController* c = oldDatabaseController().get(); c && c->Connection()) c->Connection()->close();
    // The error_code overloads report a filesystem failure without throwing, so the single check
    // below covers both branches.
    std::error_code ec;
    if (keepCopy) {
        const std::string copy = s_oldDatabasePath + "_old";
        // The original stays in place here and only the copy beside it is renewed. copy_file
        // without options fails when the target exists, so an earlier copy goes first; removing
        // one that is not there is no error.
        std::filesystem::remove(copy, ec);
        if (!ec) std::filesystem::copy_file(s_oldDatabasePath, copy, ec);
    } else {
        std::filesystem::remove(s_oldDatabasePath, ec);
    }
    if (ec) {
        engine::Log::error("DeleteOldData: " + ec.message());
        if (deleteFinishCallback) deleteFinishCallback(false);
        return;
    }
    if (deleteFinishCallback) deleteFinishCallback(true);
}

// Clears memory only. The stored preferences remain, so the next Init sees them as a new start of
// the game would. The node is destroyed before the slot is reset, since the slot is the way to
// reach it.
void OldDataReader::Reset() {
    if (DatabaseController* c = oldDatabaseController().get()) c->node().destroy();
    oldDatabaseController().reset();
    oldLevelIdStarsDict.clear();
    oldSettingDatas.clear();
    oldAchievementDatas.clear();
    s_oldDatabasePath.clear();
    s_isExist = false;
    s_loadTestDB = false;
    s_isLoaded = false;
    s_attemptedThisRun = false;
}

} // namespace game
