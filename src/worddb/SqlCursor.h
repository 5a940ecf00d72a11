#pragma once
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace game {

class SqliteConnection;

// Steps through the rows of one query. Lives only inside the call that made it: it must not
// outlive its connection or the SqlStatement it was made from (text values are bound without
// a copy). On destruction the statement is reset and handed back to the connection's cache.
class SqlCursor {
public:
    SqlCursor() = default;
    SqlCursor(SqlCursor&& o) noexcept;
    SqlCursor& operator=(SqlCursor&& o) noexcept;
    SqlCursor(const SqlCursor&) = delete;
    SqlCursor& operator=(const SqlCursor&) = delete;
    ~SqlCursor();

    // Moves to the next row; false at the end or on an error (then failed() is true).
    bool next();
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    int columnCount() const;
    std::string columnName(int column) const;
    // Index of the column with this name, or -1.
    int columnIndex(const std::string& name) const;
    bool isNull(int column) const;
    // SQLite's own conversions: NULL reads as 0 or "", text as its leading number.
    std::int32_t getInt(int column) const;
    std::string getText(int column) const;

private:
    friend class SqliteConnection;
    SqlCursor(SqliteConnection* owner, sqlite3_stmt* stmt, bool* inUse, std::string error);
    void release();

    SqliteConnection* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool* inUse_ = nullptr;  // the cache entry's flag; null for an uncached statement
    std::string error_;
};

} // namespace game
