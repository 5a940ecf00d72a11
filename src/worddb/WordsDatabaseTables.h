#pragma once

namespace game {

// Table and column names of the word database (one file per content language). Only these
// names ever reach a statement.
struct WordsTable {
    static constexpr const char* kTableName = "Words";
    static constexpr const char* kId = "id";
    static constexpr const char* kWord = "word";
    static constexpr const char* kLevelId = "levelID";
    static constexpr const char* kDescription = "description";
};

struct DictionaryTable {
    static constexpr const char* kTableName = "Dictionary";
    static constexpr const char* kId = "id";
    static constexpr const char* kWord = "word";
};

// Short definitions of dictionary words, for the word review; older files lack the table.
struct GlossaryTable {
    static constexpr const char* kTableName = "Glossary";
    static constexpr const char* kWord = "word";
    static constexpr const char* kDefinition = "definition";
};

struct SettingsTable {
    static constexpr const char* kTableName = "Settings";
    static constexpr const char* kName = "name";
    static constexpr const char* kValue = "value";
    // The row whose name is this holds the database's version.
    static constexpr const char* kVersionDB = "versionDB";
};

} // namespace game
