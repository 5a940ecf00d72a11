/*
 * Brings a packaged database to a writable place and opens it there. OpenDatabase decides whether
 * a copy is needed, awaits CopyFromPackage for it, then opens the working copy and keeps the
 * connection for Connection(). CopyFromPackage reads its source directly or, when the packaged
 * path is a URL, through requestUrl, and reports through a shared flag. CopyDatabaseNow makes the
 * copy without waiting for a frame, so it handles plain paths only.
 */
#include "worddb/DatabaseService.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "worddb/SqliteConnection.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {
namespace {

using Bytes = std::optional<std::vector<std::uint8_t>>;

// The request facility for packaged files given as URLs. A "file://" URL is served from the
// file system; a platform with archive-backed data (Android) plugs its reader in here.
Bytes requestUrl(const std::string& url) {
    constexpr std::string_view kFile = "file://";
    if (url.rfind(kFile, 0) == 0) return engine::Files::readBytes(url.substr(kFile.size()));
    return std::nullopt;
}

std::string packagedPath(const std::string& databaseName) {
    return engine::Files::join(engine::Files::packagedDataDir(), databaseName);
}

} // namespace

// databaseName_ is declared before databasePath_, so it is already filled when the path is joined
// from it. The parameter has been moved from by then and must not be used there.
DatabaseService::DatabaseService(std::string databaseName)
    : databaseName_(std::move(databaseName)),
      databasePath_(engine::Files::join(engine::Files::persistentDataDir(), databaseName_)) {}

DatabaseService::~DatabaseService() = default;

bool DatabaseService::IsRequestUrl(const std::string& path) {
    return path.find("://") != std::string::npos || path.find(":///") != std::string::npos;
}

// The strings are taken by value because the routine goes on after the call that made it has
// returned. The outcome goes into `copied`, which the caller shares and reads once the routine has
// finished.
engine::Routine DatabaseService::CopyFromPackage(std::string databaseName, std::string targetPath,
                                                 std::shared_ptr<bool> copied) {
    *copied = false;
    const std::string source = packagedPath(databaseName);
    Bytes bytes;
    if (IsRequestUrl(source)) {
        // A request completes in a later frame, never within the call that made it.
        bytes = requestUrl(source);
        co_await engine::nextFrame();
    } else {
        bytes = engine::Files::readBytes(source);
    }
    // A packaged file that cannot be read must not replace (or truncate) the working copy.
    if (!bytes) {
        engine::Log::error("Failed to copy DB to path: " + targetPath + " (the packaged database " + source +
                           " cannot be read; the working copy is left as it is)");
        co_return;
    }
    if (!engine::Files::writeBytesAtomic(targetPath, bytes->data(), bytes->size())) {
        engine::Log::error("Failed to copy DB to path: " + targetPath);
        co_return;
    }
    *copied = true;
}

engine::Routine DatabaseService::OpenDatabase(DatabaseCopy copy, OpenCallback openCallback) {
    bool ok = true;
    if (!engine::Files::exists(databasePath_) || copy == DatabaseCopy::ReplaceWorkingCopy) {
        engine::Log::message("Will copy database to persistent path");
        auto copied = std::make_shared<bool>(false);
        engine::Routine run = CopyFromPackage(databaseName_, databasePath_, copied);
        co_await std::move(run);
        ok = *copied;
        if (ok) engine::Log::message("Copied DB to path: " + databasePath_);
    } else {
        engine::Log::message("No need to copy DB. It already exists at path: " + databasePath_);
    }
    if (ok) {
        auto connection = std::make_unique<SqliteConnection>();
        if (connection->open(databasePath_, SqliteOpenMode::CreateFile)) {
            // The member is set only after a successful open, so Connection() does not hand out a
            // connection that failed to open here.
            connection_ = std::move(connection);
            engine::Log::message("Opened DB at path: " + databasePath_);
        } else {
            engine::Log::error("DatabaseService: cannot open " + databasePath_ + ": " + connection->lastError());
            ok = false;
        }
    }
    // Called last, after connection_ is set, so on true the callback can already use Connection().
    if (openCallback) openCallback(ok);
}

bool DatabaseService::CopyDatabaseNow() {
    const std::string source = packagedPath(databaseName_);
    // A URL source needs a routine that can wait for a later frame, which a plain call cannot do,
    // so this form refuses it.
    if (IsRequestUrl(source)) {
        engine::Log::error("Failed to copy DB to path: " + databasePath_ + " (a packaged URL needs the request facility)");
        return false;
    }
    if (!engine::Files::copyFile(source, databasePath_)) {
        engine::Log::error("Failed to copy DB to path: " + databasePath_);
        return false;
    }
    return true;
}

} // namespace game
