/*
 * Opens an SQLite file and runs statements on it through a cache of compiled ones. query() and
 * execute() both go through prepareBound, which finds or compiles the statement, binds its values
 * and marks its cache entry as in use; the cursor is given a pointer to that mark. open() has to
 * succeed first, and failures leave their reason in lastError_. close() finalizes the cache, so
 * cursors must be gone before it is called.
 */
#include "worddb/SqliteConnection.h"

#include "engine/core/Files.h"
#include "worddb/SqlStatement.h"

#include <sqlite3.h>

#include <utility>
#include <variant>

namespace game {

// ---- SqliteConnection -----------------------------------------------------------------------

SqliteConnection::~SqliteConnection() { close(); }

std::string SqliteConnection::errorText() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

bool SqliteConnection::open(const std::string& path, SqliteOpenMode mode) {
    // Memory statistics take a global mutex on every allocation; nothing reads them. Only
    // possible before SQLite's first use, so it is set once, here.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
    // An earlier database is closed before the new path is checked, so after a failed open the
    // connection is closed and does not fall back to the old file.
    close();
    lastError_.clear();
    if (path.empty()) {
        lastError_ = "no file name given";
        return false;
    }
    if (mode != SqliteOpenMode::CreateFile && !engine::Files::exists(path)) {
        lastError_ = "no such file";
        return false;
    }
    if (engine::Files::isDirectory(path)) {
        lastError_ = "it is a folder";
        return false;
    }
    // Without SQLite's own mutex on the connection, two threads must not use it at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == SqliteOpenMode::ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READWRITE;
        if (mode == SqliteOpenMode::CreateFile) flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. It holds the message and still
        // has to be closed; closing a null handle does nothing.
        lastError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return false;
    }
    // Double-quoted names must never fall back to being string literals.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite reads the header lazily: touch the schema now so a file that is not a database
    // fails here, not in the middle of a game.
    char* err = nullptr;
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        sqlite3_close_v2(db);
        return false;
    }
    // Set only after the schema could be read, so isOpen() means that the file was accepted as a
    // database.
    db_ = db;
    path_ = path;
    prepareCount_ = 0;
    return true;
}

// Cursors hold pointers to the statements and to the inUse flags in the cache, so this must not
// run while a cached statement is being stepped.
void SqliteConnection::finalizeAll() {
    for (auto& [sql, c] : cache_) sqlite3_finalize(c.stmt);
    cache_.clear();
}

void SqliteConnection::close() {
    if (!db_) return;
    finalizeAll();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqliteConnection::prepareBound(const SqlStatement& statement, bool*& inUse) {
    inUse = nullptr;
    if (!db_) {
        lastError_ = "the database is not open";
        return nullptr;
    }
    if (!statement.valid()) {
        lastError_ = statement.error();
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    auto it = cache_.find(statement.sql());
    // A free entry is reused without compiling. An entry in use cannot be shared, because binding
    // and stepping would disturb the outer query.
    if (it != cache_.end() && !it->second.inUse) {
        stmt = it->second.stmt;
        inUse = &it->second.inUse;
    } else {
        // The null last argument drops the rest of the text: just the first statement is compiled.
        // Scripts with several statements go through executeScript.
        int rc = sqlite3_prepare_v3(db_, statement.sql().c_str(), static_cast<int>(statement.sql().size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        ++prepareCount_;
        // SQLite reports success with a null statement when the text holds nothing but blanks or
        // comments.
        if (rc != SQLITE_OK || !stmt) {
            lastError_ = rc != SQLITE_OK ? errorText() : "empty statement";
            sqlite3_finalize(stmt);
            return nullptr;
        }
        // A statement already stepping (a query inside a query) gets its own uncached copy.
        if (it == cache_.end()) {
            if (cache_.size() >= kCacheLimit) {
                bool busy = false;
                for (auto& [k, c] : cache_) busy = busy || c.inUse;
                // The cache is dropped only when no entry is in use. Otherwise it stays full and
                // the new statement is left uncached, with inUse null.
                if (!busy) finalizeAll();
            }
            if (cache_.size() < kCacheLimit) {
                auto [pos, added] = cache_.emplace(statement.sql(), Cached{stmt, false});
                // The pointer stays good when the map grows, since unordered_map does not move its
                // elements on a rehash.
                inUse = &pos->second.inUse;
            }
        }
    }
    const auto& params = statement.parameters();
    // SQLite would treat unbound marks as NULL without an error, so a wrong number of values is
    // caught here.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
        lastError_ = "the statement takes " + std::to_string(sqlite3_bind_parameter_count(stmt)) +
                     " values, " + std::to_string(params.size()) + " given";
        // A cached statement belongs to the cache and is only reset; an uncached one has no other
        // owner and is finalized.
        if (inUse) {
            sqlite3_reset(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
        inUse = nullptr;
        return nullptr;
    }
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const SqlValue& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (auto* n = std::get_if<std::int64_t>(&v)) {
            // SQLite numbers parameters from 1, while the vector starts at 0.
            rc = sqlite3_bind_int64(stmt, i + 1, *n);
        } else if (auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(stmt, i + 1, *d);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            // Copied: the cursor steps after query() returns, and the statement it was given
            // may have been a temporary (query(builder.build())).
            rc = sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt, i + 1);
        }
        if (rc != SQLITE_OK) {
            lastError_ = errorText();
            sqlite3_clear_bindings(stmt);
            if (inUse) {
                sqlite3_reset(stmt);
            } else {
                sqlite3_finalize(stmt);
            }
            inUse = nullptr;
            return nullptr;
        }
    }
    // Set last, so a failure above leaves the cache entry free for the next query.
    if (inUse) *inUse = true;
    return stmt;
}

SqlCursor SqliteConnection::query(const SqlStatement& statement) {
    bool* inUse = nullptr;
    sqlite3_stmt* stmt = prepareBound(statement, inUse);
    if (!stmt) return SqlCursor(this, nullptr, nullptr, lastError_.empty() ? "cannot prepare" : lastError_);
    return SqlCursor(this, stmt, inUse, {});
}

bool SqliteConnection::execute(const SqlStatement& statement) {
    SqlCursor c = query(statement);
    if (c.failed()) return false;
    // A statement does its work while it is stepped, so even an INSERT without rows needs this
    // loop to take effect.
    while (c.next()) {
    }
    if (c.failed()) {
        lastError_ = c.error();
        return false;
    }
    return true;
}

bool SqliteConnection::executeScript(const std::string& sql) {
    if (!db_) {
        lastError_ = "the database is not open";
        return false;
    }
    char* err = nullptr;
    // Statements run in order and stop at the first error. What ran before it stays in effect
    // unless the script opened a transaction itself.
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

} // namespace game
