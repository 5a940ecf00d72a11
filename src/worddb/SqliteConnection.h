#pragma once
#include "worddb/SqlCursor.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

class SqlStatement;

enum class SqliteOpenMode {
    ExistingFile,  // the file must exist and be an SQLite database (the game's own reads)
    ReadOnly,      // an existing database that is never written (packaged files)
    CreateFile     // created empty when missing (tools and test fixtures)
};

// One SQLite connection with a cache of prepared statements keyed by their SQL text: values
// are always bound as parameters, so a query that runs once per word is compiled once and
// reused. Not copyable; closing (or destruction) finalizes every cached statement. Main thread.
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens the file at `path` (a plain path; URIs are not interpreted). False with the reason
    // in lastError() when the file is missing, cannot be opened or is not an SQLite database.
    bool open(const std::string& path, SqliteOpenMode mode = SqliteOpenMode::ExistingFile);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }

    // Runs one statement, ignoring any rows. False (reason in lastError()) on an error or an
    // invalid statement.
    bool execute(const SqlStatement& statement);
    // Runs a script of several statements without parameters (schemas, fixtures).
    bool executeScript(const std::string& sql);
    // Starts a query. The cursor reports a failed prepare as failed() on its first next().
    SqlCursor query(const SqlStatement& statement);

    // True the first time a failure with this reason is met on this connection (for logging
    // each kind once).
    bool firstFailureOfKind(const std::string& why) { return failuresSeen_.insert(why).second; }

    // How many statements have been compiled since open (cache misses), and how many are cached.
    std::size_t prepareCount() const { return prepareCount_; }
    std::size_t cachedStatementCount() const { return cache_.size(); }

    // Cached statements beyond this are all dropped at once (the SQL texts are few: values
    // never enter them).
    static constexpr std::size_t kCacheLimit = 256;

private:
    friend class SqlCursor;
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    // A prepared statement with the statement's values bound; null with lastError_ set on failure.
    sqlite3_stmt* prepareBound(const SqlStatement& statement, bool*& inUse);
    void finalizeAll();
    std::string errorText() const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string lastError_;
    std::unordered_map<std::string, Cached> cache_;
    std::size_t prepareCount_ = 0;
    std::set<std::string> failuresSeen_;
};

} // namespace game
