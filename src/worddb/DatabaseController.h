#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "worddb/DatabaseService.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class SqliteConnection;

// Owns one database connection. Init makes sure a writable working copy of a database file
// shipped in the packaged data folder exists in the persistent data folder (copied atomically
// when missing, through DatabaseService's copy), then opens it. One file at a time; a later Init closes the open file first.
//
// Lifetime: lives as long as its node. A routine returned by Init/Open/Close runs on this
// controller: whoever awaits it must not outlive the controller (create both on one node).
class DatabaseController : public engine::Behaviour {
public:
    using FinishCallback = std::function<void(bool)>;

    DatabaseController();
    ~DatabaseController() override;

    // Raised when a working copy has just been written from the packaged file.
    engine::Signal<> DatabaseFileDidCreated;
    // Raised when the connection has opened.
    engine::Signal<> DatabaseDidOpened;

    // Configuration: copy the packaged file over the working copy on every Init (false keeps
    // the player's working copy between launches).
    bool _overwriteEveryLaunch = false;

    // `dbName` without ".db". Ends when the working copy exists and the open has been
    // attempted. Two Inits on one controller run one after the other.
    engine::Routine Init(std::string dbName, DatabaseCopy copy = DatabaseCopy::KeepWorkingCopy);
    // Opens the working copy; ends one frame after the open.
    engine::Routine Open();
    // Opens the file at `dbPath` now and reports the outcome to `finishCallback` (may be
    // empty). A failed open leaves the previous connection (and IsReady) as they were.
    void OpenFromCustomLocation(const std::string& dbPath, FinishCallback finishCallback = nullptr);
    // Ends when the connection is no longer open.
    engine::Routine Close();
    // Closes, then deletes the working copy; `deleteFinishCallback` gets the outcome. When
    // there is no working copy the callback is not called.
    void DeleteDBFile(FinishCallback deleteFinishCallback);

    bool FileAlreadyCreated() const { return _fileAlreadyCreated; }
    // The connection, or null before the first successful open. Valid while this lives.
    SqliteConnection* Connection() const { return _sqliteConnection.get(); }
    bool IsReady() const { return _isReady; }
    const std::string& DbPath() const { return _dbPath; }

    // Android keeps packaged files inside the application archive, reachable only as a URL.
    static bool pathHaveDoubleTripleSlashesLikeAndroidSystem(const std::string& path) {
        return DatabaseService::IsRequestUrl(path);
    }

private:
    engine::Routine CreateDataBaseInDocumentsIfNotCreated(DatabaseCopy copy);
    engine::Routine OverwriteDBFile();
    engine::Routine WaitForClose(FinishCallback deleteFinishCallback);

    bool _fileAlreadyCreated = false;
    std::unique_ptr<SqliteConnection> _sqliteConnection;
    bool _isReady = false;
    std::string _dbPath;
    std::string _dbName;
    bool initRunning_ = false;
};

} // namespace game
