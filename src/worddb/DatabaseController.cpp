/*
 * Runs a database file through copy, open, close and delete as coroutines sharing _dbPath and one
 * connection. Init takes the steps in order: close what is open, set the paths, write the working
 * copy if needed, open it. Open and copy failures do not stop Init, so callers check IsReady
 * afterwards.
 */
#include "worddb/DatabaseController.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "worddb/SqliteConnection.h"

#include <filesystem>

namespace game {

DatabaseController::DatabaseController() = default;
DatabaseController::~DatabaseController() = default;

engine::Routine DatabaseController::Init(std::string dbName, DatabaseCopy copy) {
    if (initRunning_) {
        auto idle = engine::until([this] { return !initRunning_; });
        co_await idle;
    }
    // Clears the running mark however this routine ends (completed, or destroyed with its
    // caller); the weak reference covers the controller dying first.
    struct RunningMark {
        // Created after the wait above, so an Init destroyed while still queued cannot clear the
        // mark of the one running.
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
    // Close returns early, leaving the flag alone, when the connection is already shut, so it is
    // cleared here too.
    _isReady = false;
    // For example "words" becomes "words.db", which names both the packaged file and the working
    // copy.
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
        // Set only when an existing copy is kept; a replaced one counts as not already created.
        _fileAlreadyCreated = true;
    }
}

engine::Routine DatabaseController::OverwriteDBFile() {
    // The copy routine reports success through this shared flag; when it stays false, no signal is
    // raised.
    auto copied = std::make_shared<bool>(false);
    engine::Routine copy = DatabaseService::CopyFromPackage(_dbName, _dbPath, copied);
    co_await std::move(copy);
    if (*copied) DatabaseFileDidCreated.emit();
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
    // Destroys the previous connection, so pointers obtained earlier from Connection() dangle.
    // Connection and flag are both set before the signal, letting listeners query at once.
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
    // The object is kept, so Connection() stays non-null after closing.
    _sqliteConnection->close();
    _isReady = false;
    // SQLite closes at once; the per-frame check stays for connections that close lazily.
    auto closed = engine::until([this] { return !_sqliteConnection->isOpen(); });
    co_await closed;
    engine::Log::message("Database is closed");
}

void DatabaseController::DeleteDBFile(FinishCallback deleteFinishCallback) {
    // Returns before the deletion is done; the routine owns the callback until then.
    startRoutine(WaitForClose(std::move(deleteFinishCallback)));
}

engine::Routine DatabaseController::WaitForClose(FinishCallback deleteFinishCallback) {
    engine::Routine close = Close();
    co_await std::move(close);
    if (!engine::Files::exists(_dbPath)) co_return;
    std::error_code ec;
    // With the error code overload, a failed removal is reported through ec instead of an
    // exception.
    std::filesystem::remove(_dbPath, ec);
    if (ec) {
        engine::Log::error("DB file delete exception " + ec.message());
        if (deleteFinishCallback) deleteFinishCallback(false);
        co_return;
    }
    if (deleteFinishCallback) deleteFinishCallback(true);
}

} // namespace game
