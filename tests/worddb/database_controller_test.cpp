/*
 * Runs DatabaseController and DatabaseService on real SQLite files in temporary directories. A
 * test writes databases into the packaged directory, and the code under test copies them to a
 * working copy in the app's data directory and opens that. The databases hold no words, only a
 * version, so reading the version back tells which file ended up in use. Init and OpenDatabase are
 * routines, so the app must be stepped until they end. The controller is checked scenario by
 * scenario, the service mostly through a table of starting states.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"
#include "worddb/DatabaseController.h"
#include "worddb/DatabaseService.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"
#include "worddb/WordDbFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace game;
using Ops = SqliteConnectionOperationsExtension;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

class DatabaseControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setPackagedDataDir(packaged.path());
        controller = &app.world().sceneRoot().addChild("db").addComponent<DatabaseController>();
        // The two counters tell a copy from an open. An Init that finds a working copy raises only
        // the second.
        listening += controller->DatabaseFileDidCreated.connect([this] { ++created; });
        listening += controller->DatabaseDidOpened.connect([this] { ++opened; });
    }

    // The script creates its tables outright, so it fails on a file that already has them. Remove
    // the old file before packaging a new version under the same name.
    void packagedDb(const std::string& name, const std::string& version) {
        worddb_fixtures::makeDb(packaged.file(name + ".db"), worddb_fixtures::wordDbScript(version, ""));
    }
    // Reads from whichever database the controller has open at the moment. An empty string means
    // that no version row was found.
    std::string version() {
        std::vector<std::string> r;
        Ops::OperationSelect(controller->Connection(), "value", "Settings", "name", LogicOperation::EQUALS,
                             "versionDB", r);
        return r.empty() ? "" : r[0];
    }
    // Runs `routine` on the controller until it ends.
    void run(engine::Routine routine) {
        bool done = false;
        // The routine and the flag go in as parameters, not captures. Captures live in the lambda
        // object, which is gone after this statement, while parameters are kept in the coroutine's
        // own frame.
        controller->startRoutine([](engine::Routine r, bool* d) -> engine::Routine {
            co_await std::move(r);
            *d = true;
        }(std::move(routine), &done));
        // A failed assertion here leaves only this helper. The test goes on, so its later checks
        // may fail as well.
        ASSERT_TRUE(app.stepUntil([&] { return done; }, 50));
    }

    TestApp app;
    TempDir packaged;
    DatabaseController* controller = nullptr;
    int created = 0;
    int opened = 0;
    // Declared last and so destroyed first: the connections end before the counters and the
    // controller that they refer to.
    engine::ConnectionList listening;
};

TEST_F(DatabaseControllerTest, FirstInitCopiesAndOpensLaterInitsKeepTheWorkingCopy) {
    packagedDb("words_en", "1");
    run(controller->Init("words_en"));
    EXPECT_TRUE(controller->IsReady());
    // This tells whether a working copy was there when Init began, not whether one exists now. It
    // is false here although the file has just been made.
    EXPECT_FALSE(controller->FileAlreadyCreated());
    EXPECT_EQ(controller->DbPath(), engine::Files::join(app.dataDir(), "words_en.db"));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(version(), "1");

    // The packaged file changes; the player's working copy stays (the open one is closed first).
    std::filesystem::remove(packaged.file("words_en.db"));
    packagedDb("words_en", "2");
    // The working copy wins over the newer packaged file: there is a second open but no second
    // copy, and the version is still 1.
    run(controller->Init("words_en"));
    EXPECT_TRUE(controller->FileAlreadyCreated());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(version(), "1");

    // Only this mode overwrites the working copy. It does so even though the controller has that
    // very file open.
    run(controller->Init("words_en", DatabaseCopy::ReplaceWorkingCopy));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(version(), "2");
}

TEST_F(DatabaseControllerTest, InitOnAnOpenControllerSwitchesFiles) {
    packagedDb("words_en", "en-1");
    packagedDb("words_ru", "ru-1");
    run(controller->Init("words_en"));
    // Capturing starts after the first Init, so the closing message can only come from the switch
    // to the second file.
    engine::Log::Capture log;
    run(controller->Init("words_ru"));
    EXPECT_TRUE(log.contains("Database is closed"));
    EXPECT_EQ(controller->Connection()->path(), engine::Files::join(app.dataDir(), "words_ru.db"));
    EXPECT_EQ(version(), "ru-1");
}

TEST_F(DatabaseControllerTest, MissingOrForeignFilesFailWithOneErrorLineNamingTheFile) {
    const std::string notDb = packaged.file("notes.db");
    ASSERT_TRUE(engine::Files::writeTextAtomic(notDb, "these are not the tables you are looking for"));
    // The three paths are an absent file, a text file with a database's extension, and a
    // directory.
    for (const std::string& path : {packaged.file("missing.db"), notDb, packaged.path()}) {
        engine::Log::Capture log;
        // Starts at -1 so that a callback that never ran differs from one that reported failure,
        // which stores 0. No frame is stepped, so the report has to come before the call returns.
        int result = -1;
        controller->OpenFromCustomLocation(path, [&](bool ok) { result = ok; });
        EXPECT_EQ(result, 0) << path;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << path;
        EXPECT_EQ(log.countContaining(path), 2) << path;  // "OpenFromCustomLocation <path>" and the error
        EXPECT_FALSE(controller->IsReady());
    }
    EXPECT_EQ(opened, 0);

    // A failed open leaves a working connection as it was.
    packagedDb("words_en", "1");
    // The callback may be left out. The failed open that follows must not close this connection
    // first, or the version could no longer be read.
    controller->OpenFromCustomLocation(packaged.file("words_en.db"));
    controller->OpenFromCustomLocation(notDb);
    EXPECT_TRUE(controller->IsReady());
    EXPECT_EQ(version(), "1");

    // No packaged file and no working copy: the copy is refused, the open fails, no crash.
    engine::Log::Capture log;
    // Init has to end even when there is nothing to copy, otherwise run() would give up waiting.
    // The database opened before is closed by then.
    run(controller->Init("words_tr"));
    EXPECT_FALSE(controller->IsReady());
    // A failed open must not leave an empty file behind, because the next Init would take it for a
    // working copy and keep it.
    EXPECT_FALSE(engine::Files::exists(controller->DbPath()));
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(log.contains(packaged.file("words_tr.db")));
}

TEST_F(DatabaseControllerTest, PackagedUrlIsReadThroughTheRequest) {
    packagedDb("words_es", "es-3");
    engine::Files::setPackagedDataDir("file://" + packaged.path());
    // Makes sure that the directory really counts as a URL, since otherwise the test could pass by
    // way of a plain file copy.
    ASSERT_TRUE(DatabaseController::pathHaveDoubleTripleSlashesLikeAndroidSystem(engine::Files::packagedDataDir()));
    run(controller->Init("words_es"));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(version(), "es-3");
}

TEST_F(DatabaseControllerTest, DeleteClosesAndRemovesTheWorkingCopy) {
    packagedDb("words_en", "1");
    run(controller->Init("words_en"));
    // Keeping a list of reports checks their number as well as their value.
    std::vector<int> outcomes;
    controller->DeleteDBFile([&](bool ok) { outcomes.push_back(ok); });
    app.step(3);
    EXPECT_EQ(outcomes, std::vector<int>{1});
    EXPECT_FALSE(controller->IsReady());
    EXPECT_FALSE(engine::Files::exists(controller->DbPath()));

    // Nothing left to delete: closed, and no report.
    controller->DeleteDBFile([&](bool ok) { outcomes.push_back(ok); });
    app.step(3);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(DatabaseControllerTest, OverlappingInitsRunOneAfterTheOther) {
    packagedDb("words_en", "en");
    packagedDb("words_ru", "ru");
    bool firstDone = false;
    bool secondDone = false;
    // Both routines are started before any frame runs, so the two Inits overlap. As in run(), the
    // pointers are passed as parameters so that they outlast the lambda.
    controller->startRoutine([](DatabaseController* c, bool* d) -> engine::Routine {
        engine::Routine r = c->Init("words_en");
        co_await std::move(r);
        *d = true;
    }(controller, &firstDone));
    controller->startRoutine([](DatabaseController* c, bool* d) -> engine::Routine {
        engine::Routine r = c->Init("words_ru");
        co_await std::move(r);
        *d = true;
    }(controller, &secondDone));
    // Only the second routine is waited for. Finding the first one done as well, with two opens
    // and the second file in use, shows that they ran in order.
    ASSERT_TRUE(app.stepUntil([&] { return secondDone; }, 50));
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(version(), "ru");
}

// The service's copy-and-open, by what is there beforehand: a working copy (its version, or
// none), the packaged file (its version, or none, or served as a URL) and the copy mode.
struct ServiceCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* workingVersion;   // "" = no working copy
    const char* packagedVersion;  // "" = no packaged file
    bool packagedAsUrl;
    DatabaseCopy copy;
    bool opened;
    const char* versionAfter;  // of the working copy; "" = there is none
    const char* logLine;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }
};

class DatabaseServiceTest : public ::testing::TestWithParam<ServiceCase> {};
// The service is not a component and cannot run its own routine, so an empty behaviour does it.
struct RoutineHost : engine::Behaviour {};

TEST_P(DatabaseServiceTest, CopiesWhenAskedOpensAndNeverLosesTheWorkingCopy) {
    const ServiceCase& c = GetParam();
    TestApp app;
    TempDir packaged;
    // An empty version in the table means that no file is made, not a database without a version.
    if (*c.packagedVersion) worddb_fixtures::makeDb(packaged.file("words.db"), worddb_fixtures::wordDbScript(c.packagedVersion, ""));
    engine::Files::setPackagedDataDir(c.packagedAsUrl ? "file://" + packaged.path() : packaged.path());
    DatabaseService service("words.db");
    // The service has to exist first, because it decides where the working copy lies.
    if (*c.workingVersion) worddb_fixtures::makeDb(service.DatabasePath(), worddb_fixtures::wordDbScript(c.workingVersion, ""));

    engine::Log::Capture log;
    std::vector<int> outcomes;
    auto& host = app.world().sceneRoot().addChild("host").addComponent<RoutineHost>();
    host.startRoutine(service.OpenDatabase(c.copy, [&](bool ok) { outcomes.push_back(ok); }));
    ASSERT_TRUE(app.stepUntil([&] { return !outcomes.empty(); }, 10));
    // Two more frames give a wrong second report time to arrive, and the list must hold exactly
    // one.
    app.step(2);
    EXPECT_EQ(outcomes, std::vector<int>{c.opened});
    EXPECT_EQ(service.Connection() != nullptr, c.opened);
    EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;

    std::string version;
    if (engine::Files::exists(service.DatabasePath())) {
        // A connection of its own is used because the service has none after a failed open, and
        // the file still has to be checked then.
        SqliteConnection reader;
        ASSERT_TRUE(reader.open(service.DatabasePath()));
        std::vector<std::string> r;
        Ops::OperationSelect(&reader, "value", "Settings", "name", LogicOperation::EQUALS, "versionDB", r);
        // The question mark stands for a database without a version. It differs from the empty
        // string for no file, so an empty database made on the spot would fail the cases that
        // expect none.
        version = r.empty() ? "?" : r[0];
    }
    EXPECT_EQ(version, c.versionAfter);
}

// In the last case the packaged file is missing and a replace is asked for. The copy fails and so
// does the open, although the working copy with version 1 is still there: the service does not
// fall back to it.
INSTANTIATE_TEST_SUITE_P(
    Table, DatabaseServiceTest,
    ::testing::Values(
        ServiceCase{"FirstOpenCopies", "", "2", false, DatabaseCopy::KeepWorkingCopy, true, "2", "Copied DB to path: "},
        ServiceCase{"WorkingCopyIsKept", "1", "2", false, DatabaseCopy::KeepWorkingCopy, true, "1",
                    "No need to copy DB. It already exists at path: "},
        ServiceCase{"ReplaceCopiesOverIt", "1", "2", false, DatabaseCopy::ReplaceWorkingCopy, true, "2", "Opened DB at path: "},
        ServiceCase{"PackagedUrlGoesThroughTheRequest", "", "3", true, DatabaseCopy::KeepWorkingCopy, true, "3",
                    "Copied DB to path: "},
        // A packaged file that cannot be read is a failed open, not an empty database made on
        // the spot, and the player's working copy survives a replace.
        ServiceCase{"NoPackagedFileNoWorkingCopy", "", "", false, DatabaseCopy::KeepWorkingCopy, false, "",
                    "Failed to copy DB to path: "},
        ServiceCase{"NoPackagedFileOnReplace", "1", "", false, DatabaseCopy::ReplaceWorkingCopy, false, "1",
                    "Failed to copy DB to path: "}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

TEST(DatabaseServiceCopy, ImmediateCopyReplacesTheWorkingCopy) {
    TestApp app;
    TempDir packaged;
    engine::Files::setPackagedDataDir(packaged.path());
    DatabaseService service("words.db");
    EXPECT_FALSE(service.CopyDatabaseNow());  // nothing packaged
    worddb_fixtures::makeDb(packaged.file("words.db"), worddb_fixtures::wordDbScript("7", ""));
    worddb_fixtures::makeDb(service.DatabasePath(), worddb_fixtures::wordDbScript("1", ""));
    // The copy is finished when the call returns, with no frames stepped.
    EXPECT_TRUE(service.CopyDatabaseNow());
    // Comparing the bytes shows that the old file was replaced as a whole and that nothing of
    // version 1 was left or merged in.
    EXPECT_EQ(engine::Files::readBytes(service.DatabasePath()), engine::Files::readBytes(packaged.file("words.db")));
}

} // namespace
