#pragma once
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class SqliteConnection;

// What an open does with a working copy that is already there.
enum class DatabaseCopy {
    KeepWorkingCopy,    // copy only when missing
    ReplaceWorkingCopy  // copy the packaged file over it (a newer packaged version)
};

// A database file shipped in the packaged data folder, worked on as a writable copy in the
// persistent data folder: the one place that copies a packaged database (DatabaseController's
// working copies go through CopyFromPackage too). Main thread.
//
// Lifetime: the routine OpenDatabase returns runs on this service; whoever runs it must not
// outlive the service.
class DatabaseService {
public:
    using OpenCallback = std::function<void(bool)>;

    // `databaseName`: a file name with its extension ("words_en.db").
    explicit DatabaseService(std::string databaseName);
    ~DatabaseService();

    // Copies the packaged file when there is no working copy (or always, for ReplaceWorkingCopy),
    // then opens the working copy read-write. `openCallback` (may be empty) gets the outcome. A
    // packaged file that cannot be read leaves the working copy as it was and reports false.
    engine::Routine OpenDatabase(DatabaseCopy copy, OpenCallback openCallback);
    // The immediate form of the copy: the packaged file over the working copy, now.
    bool CopyDatabaseNow();

    // The connection, or null before a successful open. Valid while this service lives.
    SqliteConnection* Connection() const { return connection_.get(); }
    const std::string& DatabaseName() const { return databaseName_; }
    // <persistent data folder>/<databaseName>.
    const std::string& DatabasePath() const { return databasePath_; }

    // The packaged file `databaseName` written atomically at `targetPath`; `copied` tells
    // whether it was. A packaged folder given as a URL (Android keeps packaged files inside the
    // application archive) is read through the request facility and completes in a later frame.
    static engine::Routine CopyFromPackage(std::string databaseName, std::string targetPath, std::shared_ptr<bool> copied);
    static bool IsRequestUrl(const std::string& path);

private:
    std::string databaseName_;
    std::string databasePath_;
    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace game
