#pragma once
#include "core/SingletonComponent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DatabaseController;
class SqliteConnection;

// Opens the word database of the current language ("<_dbCommonName>_<language id>.db", copied
// from the packaged data folder to the persistent one on first use) and answers two questions:
// the descriptions of a level's words, and whether a word is a real word. Lives for the whole
// run; Initialize() runs at startup and again after a language switch, replacing the file.
//
// While no database is open every lookup is empty: the version reads "Fail to load", every
// description is the missing-description text and IsExist() is false.
class WordsDatabaseManager : public SingletonComponent<WordsDatabaseManager> {
public:
    static constexpr const char* kFailToLoad = "Fail to load";
    static constexpr const char* kNoDescription = "NO DESCRIPTIONS FOR WORD IN LEVEL ID = {0}";

    // Configuration: the controller created with the manager (found on the node when unset)
    // and the common part of the file names.
    engine::WeakRef<DatabaseController> _databaseController;
    std::string _dbCommonName = "words";

    // Waits for the localization manager, opens the current language's database (replacing the
    // working copy when the packaged file holds a newer version) and reads its version.
    engine::Routine Initialize() override;
    bool IsInitialized() override { return _isReady; }

    const std::string& Version() const { return _version; }
    // One entry per distinct word of `words`, read in one transaction.
    std::map<std::string, std::string> GetWordDescriptionsDictionary(std::int32_t levelId,
                                                                     const std::vector<std::string>& words);
    // True when `word` is in the dictionary (the database's own text equality).
    bool IsExist(const std::string& word);

    // File name (without ".db") of a language's database.
    std::string DatabaseNameForLanguageId(const std::string& languageId) const;
    // The version stored in the database file at `path`; empty when it has none or cannot be read.
    static std::string ReadVersion(const std::string& path);

    // Why the database at `path` cannot serve as the word database: a table or column missing,
    // no version or one other than `expectedVersion` (when given), an empty dictionary, words
    // that are NULL, or (with `integrityCheck`) damaged pages. Nothing when it can.
    enum class IntegrityCheck { Skip, Run };
    static std::optional<std::string> CheckDatabase(const std::string& path, const std::string& expectedVersion,
                                                    IntegrityCheck integrityCheck);
    // Present while a working copy is open: found at start, the last run did not end cleanly.
    static std::string OpenMarkerPath(const std::string& workingCopy) { return workingCopy + ".open"; }

    // What Initialize() does to a freshly opened working copy: indexes both lookups when an
    // older file lacks them and keeps its read lock between lookups.
    static void PrepareConnection(SqliteConnection* connection);

    // A manager object with its controller, ready for the startup sequence's templates.
    static engine::Node& CreateObject(engine::Node& parent);

protected:
    void awake() override;
    void onDestroy() override;

private:
    void SetVersionDB();
    DatabaseController* controller() const;

    bool _isReady = false;
    std::string _version = kFailToLoad;
    std::string _openMarker;  // of the working copy in use
};

} // namespace game
