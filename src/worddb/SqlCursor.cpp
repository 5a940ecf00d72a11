/*
 * Steps a statement the connection has already bound and reads the columns of the current row.
 * When stepping ends, by running out of rows or by an error, the statement is given back at once,
 * so column reads after that find no statement and return empty results. The in-use flag decides
 * how: with a flag the statement belongs to the cache and is reset, without one it is finalized.
 */
#include "worddb/SqlCursor.h"

#include <sqlite3.h>

#include <utility>

namespace game {

SqlCursor::SqlCursor(SqliteConnection* owner, sqlite3_stmt* stmt, bool* inUse, std::string error)
    : owner_(owner), stmt_(stmt), inUse_(inUse), error_(std::move(error)) {}

// The source keeps no statement, so its destructor has nothing to give back.
SqlCursor::SqlCursor(SqlCursor&& o) noexcept
    : owner_(std::exchange(o.owner_, nullptr)),
      stmt_(std::exchange(o.stmt_, nullptr)),
      inUse_(std::exchange(o.inUse_, nullptr)),
      error_(std::move(o.error_)) {}

SqlCursor& SqlCursor::operator=(SqlCursor&& o) noexcept {
    if (this != &o) {
        release();
        owner_ = std::exchange(o.owner_, nullptr);
        stmt_ = std::exchange(o.stmt_, nullptr);
        inUse_ = std::exchange(o.inUse_, nullptr);
        error_ = std::move(o.error_);
    }
    return *this;
}

SqlCursor::~SqlCursor() { release(); }

void SqlCursor::release() {
    if (!stmt_) return;
    if (inUse_) {
        sqlite3_reset(stmt_);
        // Text was bound by pointer into an SqlStatement that may be gone before the cached
        // statement runs again.
        sqlite3_clear_bindings(stmt_);
        *inUse_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
    inUse_ = nullptr;
}

bool SqlCursor::next() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // Taken before release(), which clears the handle this lookup needs.
        error_ = sqlite3_errmsg(sqlite3_db_handle(stmt_));
        if (error_.empty()) error_ = sqlite3_errstr(rc);
    }
    release();
    return false;
}

int SqlCursor::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string SqlCursor::columnName(int column) const {
    const char* n = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
    return n ? n : "";
}

int SqlCursor::columnIndex(const std::string& name) const {
    for (int c = 0, n = columnCount(); c < n; ++c)
        if (columnName(c) == name) return c;
    return -1;
}

bool SqlCursor::isNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int32_t SqlCursor::getInt(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

std::string SqlCursor::getText(int column) const {
    if (!stmt_) return {};
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    if (!t) return {};
    // The byte count is asked after the text call, which may convert the value.
    return std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

} // namespace game
