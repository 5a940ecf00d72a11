#include "worddb/DatabaseController.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "worddb/SqliteConnection.h"

#include <filesystem>
#include <optional>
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

} // namespace

DatabaseController::DatabaseController() = default;
DatabaseController::~DatabaseController() = default;

bool DatabaseController::pathHaveDoubleTripleSlashesLikeAndroidSystem(const std::string& path) {
    return path.find("://") != std::string::npos || path.find(":///") != std::string::npos;
}

engine::Routine DatabaseController::Init(std::string dbName, DatabaseCopy copy) {
    if (initRunning_) {
        auto idle = engine::until([this] { return !initRunning_; });
        co_await idle;
    }
    // Clears the running mark however this routine ends (completed, or destroyed with its
    // caller); the weak reference covers the controller dying first.
    struct RunningMark {
        engine::WeakRef<DatabaseController> self;
        ~RunningMark() {
            if (auto* c = self.get()) c->initRunning_ = false;
        }
    } mark{this};
    initRunning_ = true;

    if (_isReady) {
        engine::Routine close = Close();
        co_await std::move(close);
    }
    _isReady = false;
    _dbName = dbName + ".db";
    _dbPath = engine::Files::join(engine::Files::persistentDataDir(), _dbName);
    engine::Log::message("dbPath: " + _dbPath);

    engine::Routine create = CreateDataBaseInDocumentsIfNotCreated(copy);
    co_await std::move(create);
    engine::Routine open = Open();
    co_await std::move(open);
}

engine::Routine DatabaseController::CreateDataBaseInDocumentsIfNotCreated(DatabaseCopy copy) {
    engine::Log::message("CreateDataBaseInDocumentsIfNotCreated " + _dbPath);
    _fileAlreadyCreated = false;
    if (!engine::Files::exists(_dbPath) || _overwriteEveryLaunch || copy == DatabaseCopy::ReplaceWorkingCopy) {
        engine::Routine overwrite = OverwriteDBFile();
        co_await std::move(overwrite);
    } else {
        _fileAlreadyCreated = true;
    }
}

engine::Routine DatabaseController::OverwriteDBFile() {
    const std::string source = engine::Files::join(engine::Files::packagedDataDir(), _dbName);
    Bytes bytes;
    if (pathHaveDoubleTripleSlashesLikeAndroidSystem(source)) {
        // A request completes in a later frame, never within the call that made it.
        bytes = requestUrl(source);
        co_await engine::nextFrame();
    } else {
        bytes = engine::Files::readBytes(source);
    }
    // A packaged file that cannot be read must not replace (or truncate) the working copy.
    if (!bytes) {
        engine::Log::error("DatabaseController: cannot read the packaged database " + source +
                           "; the working copy is left as it is");
        co_return;
    }
    if (!engine::Files::writeBytesAtomic(_dbPath, bytes->data(), bytes->size())) co_return;
    DatabaseFileDidCreated.emit();
}

engine::Routine DatabaseController::Open() {
    OpenFromCustomLocation(_dbPath);
    co_await engine::nextFrame();
}

void DatabaseController::OpenFromCustomLocation(const std::string& dbPath, FinishCallback finishCallback) {
    engine::Log::message("OpenFromCustomLocation " + dbPath);
    // Opened aside first, so a failure leaves the current connection untouched.
    auto connection = std::make_unique<SqliteConnection>();
    if (!connection->open(dbPath)) {
        engine::Log::error("DatabaseController: cannot open database " + dbPath + ": " + connection->lastError());
        if (finishCallback) finishCallback(false);
        return;
    }
    _sqliteConnection = std::move(connection);
    _isReady = true;
    DatabaseDidOpened.emit();
    if (finishCallback) finishCallback(true);
}

engine::Routine DatabaseController::Close() {
    if (!_sqliteConnection) {
        engine::Log::message("dbConnection is null");
        co_return;
    }
    if (!_sqliteConnection->isOpen()) co_return;
    _sqliteConnection->close();
    _isReady = false;
    // SQLite closes at once; the per-frame check stays for connections that close lazily.
    auto closed = engine::until([this] { return !_sqliteConnection->isOpen(); });
    co_await closed;
    engine::Log::message("Database is closed");
}

void DatabaseController::DeleteDBFile(FinishCallback deleteFinishCallback) {
    startRoutine(WaitForClose(std::move(deleteFinishCallback)));
}

engine::Routine DatabaseController::WaitForClose(FinishCallback deleteFinishCallback) {
    engine::Routine close = Close();
    co_await std::move(close);
    if (!engine::Files::exists(_dbPath)) co_return;
    std::error_code ec;
    std::filesystem::remove(_dbPath, ec);
    if (ec) {
        engine::Log::error("DB file delete exception " + ec.message());
        if (deleteFinishCallback) deleteFinishCallback(false);
        co_return;
    }
    if (deleteFinishCallback) deleteFinishCallback(true);
}

} // namespace game
