#include "worddb/WordsDatabaseManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "settings/LocalizationManager.h"
#include "settings/StringsHelper.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"
#include "worddb/WordsDatabaseTables.h"

#include <sqlite3.h>

#include <cctype>

namespace game {
namespace {
using Ops = SqliteConnectionOperationsExtension;

std::string lower(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string missingDescription(std::int32_t levelId) {
    std::string s = WordsDatabaseManager::kNoDescription;
    s.replace(s.find("{0}"), 3, std::to_string(levelId));
    return s;
}
} // namespace

engine::Node& WordsDatabaseManager::CreateObject(engine::Node& parent) {
    engine::Node& n = parent.addChild("WordsDatabaseManager");
    auto& controller = n.addComponent<DatabaseController>();
    n.addComponent<WordsDatabaseManager>()._databaseController = &controller;
    return n;
}

void WordsDatabaseManager::awake() {
    SingletonComponent<WordsDatabaseManager>::awake();
    if (!_databaseController) _databaseController = node().getComponent<DatabaseController>();
}

DatabaseController* WordsDatabaseManager::controller() const { return _databaseController.get(); }

std::string WordsDatabaseManager::DatabaseNameForLanguageId(const std::string& languageId) const {
    return _dbCommonName + "_" + languageId;
}

std::string WordsDatabaseManager::ReadVersion(const std::string& path) {
    SqliteConnection c;
    if (!c.open(path, SqliteOpenMode::ReadOnly)) return {};
    std::vector<std::string> r;
    Ops::OperationSelect(&c, SettingsTable::kValue, SettingsTable::kTableName, SettingsTable::kName,
                         LogicOperation::EQUALS, SettingsTable::kVersionDB, r);
    return r.empty() ? std::string() : r.front();
}

engine::Routine WordsDatabaseManager::Initialize() {
    engine::Log::message("Initialize WordsDatabaseManager");
    engine::Routine localization = LocalizationManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(localization);

    DatabaseController* db = controller();
    if (!db) {
        engine::Log::error("WordsDatabaseManager: no database controller; every lookup stays empty");
    } else {
        const std::string name = DatabaseNameForLanguageId(LocalizationManager::Instance()->LanguageIdForCurrentLocale());
        // A newer packaged version (a game update) replaces the player's working copy; so does
        // a working copy that no longer reads as a word database.
        DatabaseCopy copy = DatabaseCopy::KeepWorkingCopy;
        const std::string packaged = engine::Files::join(engine::Files::packagedDataDir(), name + ".db");
        const std::string working = engine::Files::join(engine::Files::persistentDataDir(), name + ".db");
        const bool packagedIsFile = !DatabaseController::pathHaveDoubleTripleSlashesLikeAndroidSystem(packaged);
        const std::string packagedVersion = packagedIsFile ? ReadVersion(packaged) : std::string();
        if (engine::Files::exists(working) && packagedIsFile) {
            // The working copy is only ever a copy of the packaged file: another version (an
            // update, or a file that claims what it is not), damaged pages after a run that did
            // not end cleanly, or a shape that is not a word database all mean a fresh copy.
            const IntegrityCheck integrity =
                engine::Files::exists(OpenMarkerPath(working)) ? IntegrityCheck::Run : IntegrityCheck::Skip;
            if (auto problem = CheckDatabase(working, packagedVersion, integrity)) {
                engine::Log::error("WordsDatabaseManager: working copy " + working + " " + *problem +
                                   "; replaced from the packaged copy");
                copy = DatabaseCopy::ReplaceWorkingCopy;
            }
        }
        engine::Routine init = db->Init(name, copy);
        co_await std::move(init);
        if (db->IsReady()) {
            if (auto problem = CheckDatabase(working, packagedIsFile ? packagedVersion : std::string(), IntegrityCheck::Skip))
                engine::Log::error("WordsDatabaseManager: the word database " + working + " " + *problem +
                                   "; words are looked up in what it holds");
            PrepareConnection(db->Connection());
            _openMarker = OpenMarkerPath(working);
            engine::Files::writeTextAtomic(_openMarker, "");
        }
    }
    SetVersionDB();
    _isReady = true;
    engine::Log::message("WordsDatabaseManager Initialized ");
}

void WordsDatabaseManager::onDestroy() {
    // A clean end: the next start need not check the pages.
    if (!_openMarker.empty()) engine::Files::remove(_openMarker);
}

std::optional<std::string> WordsDatabaseManager::CheckDatabase(const std::string& path, const std::string& expectedVersion,
                                                                IntegrityCheck integrityCheck) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::string("cannot be opened");
    }
    // The first text of the first row, or nothing when the statement fails or has no row.
    auto first = [db](const std::string& sql) -> std::optional<std::string> {
        sqlite3_stmt* st = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        }
        sqlite3_finalize(st);
        return out;
    };
    auto shaped = [db](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        return ok;
    };
    using W = WordsTable;
    using D = DictionaryTable;
    using S = SettingsTable;
    const std::string words = std::string(W::kTableName), dictionary = D::kTableName, settings = S::kTableName;
    std::optional<std::string> problem;
    if (integrityCheck == IntegrityCheck::Run && first("PRAGMA quick_check") != std::optional<std::string>("ok"))
        problem = "has damaged pages";
    else if (!shaped("SELECT " + std::string(W::kWord) + ", " + W::kLevelId + ", " + W::kDescription + " FROM " + words) ||
             !shaped("SELECT " + std::string(D::kWord) + " FROM " + dictionary) ||
             !shaped("SELECT " + std::string(S::kName) + ", " + S::kValue + " FROM " + settings))
        problem = "lacks a table or column of the word database";
    // A view computes its rows at each lookup, and one that never ends would hang the board.
    else if (first("SELECT type FROM sqlite_master WHERE type <> 'table' AND lower(name) IN ('" + lower(words) + "', '" +
                   lower(dictionary) + "', '" + lower(settings) + "', '" + lower(GlossaryTable::kTableName) + "')"))
        problem = "has a view in place of a table";
    else if (auto version = first("SELECT " + std::string(S::kValue) + " FROM " + settings + " WHERE " + S::kName + " = '" +
                                  S::kVersionDB + "'");
             !version || version->empty())
        problem = "has no version";
    else if (!expectedVersion.empty() && *version != expectedVersion)
        problem = "has version " + *version + ", the packaged copy " + expectedVersion;
    else if (!first("SELECT 1 FROM " + dictionary + " LIMIT 1"))
        problem = "has an empty dictionary";
    else if (first("SELECT 1 FROM " + dictionary + " WHERE " + D::kWord + " IS NULL LIMIT 1") ||
             first("SELECT 1 FROM " + words + " WHERE " + W::kWord + " IS NULL LIMIT 1"))
        problem = "has words that are NULL";
    sqlite3_close(db);
    return problem;
}

void WordsDatabaseManager::PrepareConnection(SqliteConnection* connection) {
    // The generator indexes both lookups; a working copy made by an older build may lack them,
    // and without them every check scans the whole table. Free when they exist.
    Ops::OperationCustom(connection,
                         "CREATE INDEX IF NOT EXISTS Dictionary_word ON Dictionary (word);"
                         "CREATE INDEX IF NOT EXISTS Words_level_word ON Words (levelID, word);");
    // Only reads follow, and only this game uses its working copy: keep the shared lock
    // instead of taking it (a lock call, a journal check, an unlock) on every lookup. Set
    // after the index step so no write lock is ever kept.
    // Pages are read through a memory map rather than a read call each: a dictionary of a few
    // hundred thousand words outgrows SQLite's own page cache.
    Ops::OperationCustom(connection, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA mmap_size = 268435456;");
}

void WordsDatabaseManager::SetVersionDB() {
    DatabaseController* db = controller();
    std::vector<std::string> r;
    Ops::OperationSelect(db ? db->Connection() : nullptr, SettingsTable::kValue, SettingsTable::kTableName,
                         SettingsTable::kName, LogicOperation::EQUALS, SettingsTable::kVersionDB, r);
    _version = r.empty() ? std::string(kFailToLoad) : r.front();
}

std::map<std::string, std::string> WordsDatabaseManager::GetWordDescriptionsDictionary(
    std::int32_t levelId, const std::vector<std::string>& words) {
    std::map<std::string, std::string> out;
    DatabaseController* db = controller();
    SqliteConnection* connection = db ? db->Connection() : nullptr;
    const std::string level = std::to_string(levelId);
    const std::vector<std::string> fields{WordsTable::kLevelId, WordsTable::kWord};
    const std::vector<LogicOperation> equals{LogicOperation::EQUALS, LogicOperation::EQUALS};
    const std::vector<LogicOperation> connectors{LogicOperation::AND};
    // One transaction for the whole level instead of one per word.
    const bool began = Ops::OperationBeginTransaction(connection);
    std::vector<std::string> r;
    for (const std::string& word : words) {
        if (out.count(word)) continue;
        Ops::OperationSelect(connection, WordsTable::kDescription, WordsTable::kTableName, fields, equals,
                             {level, word}, connectors, r);
        out.emplace(word, r.empty() ? missingDescription(levelId) : r.front());
    }
    if (began) Ops::OperationCommit(connection);
    return out;
}

std::map<std::string, std::string> WordsDatabaseManager::GetShortDefinitions(const std::vector<std::string>& words) {
    std::map<std::string, std::string> out;
    DatabaseController* db = controller();
    SqliteConnection* connection = db ? db->Connection() : nullptr;
    if (!connection || words.empty()) return out;
    std::vector<std::string> tables;
    Ops::OperationCustom(connection, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'Glossary'",
                         tables);
    if (tables.empty()) return out;
    const bool began = Ops::OperationBeginTransaction(connection);
    std::vector<std::string> r;
    for (const std::string& word : words) {
        if (out.count(word)) continue;
        Ops::OperationSelect(connection, GlossaryTable::kDefinition, GlossaryTable::kTableName, GlossaryTable::kWord,
                             LogicOperation::EQUALS, word, r);
        if (!r.empty() && !r.front().empty()) out.emplace(word, r.front());
    }
    if (began) Ops::OperationCommit(connection);
    return out;
}

bool WordsDatabaseManager::IsExist(const std::string& word) {
    DatabaseController* db = controller();
    std::vector<std::string> r;
    Ops::OperationSelect(db ? db->Connection() : nullptr, DictionaryTable::kWord, DictionaryTable::kTableName,
                         DictionaryTable::kWord, LogicOperation::EQUALS, word, r);
    return !r.empty();
}

} // namespace game
