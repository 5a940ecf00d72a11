#pragma once
// Small word databases built on the spot, with the generator's tables.
#include "worddb/SqliteConnection.h"

#include <gtest/gtest.h>

#include <string>

namespace worddb_fixtures {

// Creates (or extends) the SQLite file at `path` with `script`.
inline void makeDb(const std::string& path, const std::string& script) {
    game::SqliteConnection c;
    ASSERT_TRUE(c.open(path, game::SqliteOpenMode::CreateFile)) << c.lastError();
    ASSERT_TRUE(c.executeScript(script)) << c.lastError();
}

// A word database: "Words", "Dictionary" and "Settings" with version `version` (none when empty).
inline std::string wordDbScript(const std::string& version, const std::string& rows) {
    std::string s =
        "CREATE TABLE Words(id INTEGER PRIMARY KEY, word TEXT, levelID INTEGER, description TEXT);"
        "CREATE TABLE Dictionary(id INTEGER PRIMARY KEY, word TEXT);"
        "CREATE TABLE Settings(name TEXT, value TEXT);";
    if (!version.empty()) s += "INSERT INTO Settings(name, value) VALUES('versionDB', '" + version + "');";
    return s + rows;
}

} // namespace worddb_fixtures
