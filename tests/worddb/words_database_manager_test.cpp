/*
 * Runs the words manager inside a test app over small databases made on the spot. A test writes a
 * packaged file into a temporary directory and in some cases plants a working copy in the app's
 * data directory. After initialize() has taken both managers through startup, lookups for version,
 * descriptions and dictionary words show which file is being served. Much of the checking is about
 * when the working copy is kept, when it is replaced and how many error lines that takes.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "settings/LocalizationFixtures.h"
#include "settings/LocalizationManager.h"
#include "support/TestApp.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"
#include "worddb/WordDbFixtures.h"
#include "worddb/WordsDatabaseManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

using namespace game;
using namespace localization_fixtures;
using testing_support::TempDir;
using testing_support::TestApp;
using worddb_fixtures::makeDb;
using worddb_fixtures::wordDbScript;

namespace {

// 'cat' has a different description at each level, 'tac' is in the dictionary without being a word
// of a level, and "o'clock" carries a quote; the lookups below depend on each of these.
const char* kEnglishRows =
    "INSERT INTO Words(word, levelID, description) VALUES"
    " ('cat', 7, 'A small pet that purrs.'), ('act', 7, 'Something done on purpose.'),"
    " ('cat', 8, 'A big one roars.'), ('o''clock', 7, 'Said of the hour.');"
    "INSERT INTO Dictionary(word) VALUES ('cat'), ('act'), ('tac'), ('o''clock');";

class WordsDatabaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setPackagedDataDir(packaged.path());
        SetDeviceCultureOverride("en_US");
        for (const char* id : {"en", "ru"}) writeStrings(packaged.path(), id, validStrings());
        localization = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
        manager = WordsDatabaseManager::CreateObject(app.world().sceneRoot()).getComponent<WordsDatabaseManager>();
    }
    void TearDown() override { SetDeviceCultureOverride(""); }

    // Can be called again in the same test: each call starts the localization routine anew and
    // then drives the manager's routine to its end.
    bool initialize() {
        // The manager waits for the localization manager, as at startup.
        localization->startRoutine(localization->Initialize());
        return runToEnd(app, *manager, manager->Initialize());
    }
    // The two paths share a file name: the packaged one is the source, the working one in the data
    // directory is the copy made from it.
    std::string packagedDb(const std::string& id) { return packaged.file("words_" + id + ".db"); }
    std::string workingDb(const std::string& id) { return engine::Files::join(app.dataDir(), "words_" + id + ".db"); }

    TestApp app;
    TempDir packaged;
    LocalizationManager* localization = nullptr;
    WordsDatabaseManager* manager = nullptr;
};

TEST_F(WordsDatabaseManagerTest, DescriptionsDictionaryAndVersion) {
    makeDb(packagedDb("en"), wordDbScript("1.0.0", kEnglishRows));
    ASSERT_TRUE(initialize());
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->Version(), "1.0.0");

    auto d = manager->GetWordDescriptionsDictionary(7, {"cat", "act", "o'clock", "tea"});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d["cat"], "A small pet that purrs.");  // level 8 has its own "cat"
    EXPECT_EQ(d["act"], "Something done on purpose.");
    EXPECT_EQ(d["o'clock"], "Said of the hour.");
    // 'tea' has no row at level 7 but still gets an entry, filled with a fixed text, so callers
    // find a key for each word they asked for.
    EXPECT_EQ(d["tea"], "NO DESCRIPTIONS FOR WORD IN LEVEL ID = 7");
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(8, {"cat"})["cat"], "A big one roars.");
    EXPECT_TRUE(manager->GetWordDescriptionsDictionary(7, {}).empty());
    // The transaction of each call was committed: a new one begins cleanly.
    SqliteConnection* c = manager->_databaseController->Connection();
    // SQLite refuses BEGIN while a transaction is open, so success here shows that the description
    // calls left none behind.
    EXPECT_TRUE(SqliteConnectionOperationsExtension::OperationBeginTransaction(c));
    EXPECT_TRUE(SqliteConnectionOperationsExtension::OperationCommit(c));

    // The match is exact: 'Cat' and 'cat ' are refused although 'cat' is in the dictionary. 'tac'
    // passes because this lookup reads Dictionary, not the level words.
    const std::pair<const char*, bool> checks[] = {{"tac", true},  {"o'clock", true}, {"Cat", false},
                                                   {"cat ", false}, {"dog", false},     {"' OR '1'='1", false}};
    for (auto [word, exists] : checks) EXPECT_EQ(manager->IsExist(word), exists) << word;

    // Both lookups are indexed in the working copy, whatever the packaged file had.
    std::vector<std::string> indexes;
    SqliteConnectionOperationsExtension::OperationCustom(
        c, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name", indexes);
    EXPECT_EQ(indexes, (std::vector<std::string>{"Dictionary_word", "Words_level_word"}));
}

TEST_F(WordsDatabaseManagerTest, ShortDefinitionsFromTheGlossaryWhenTheFileHasOne) {
    struct Case {
        const char* name;
        std::string extra;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"an older file without a glossary", "", {}},
        {"a glossary",
         "CREATE TABLE Glossary(word TEXT PRIMARY KEY, definition TEXT);"
         "INSERT INTO Glossary VALUES ('tac', 'A short sound.'), ('act', ''), ('dog', 'A pet that barks.');",
         {{"tac", "A short sound."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(packagedDb("en"));
        // Both rounds use version 1.0.0. If the working copy stayed, it would count as current and
        // the second round would still read the file without a glossary.
        std::filesystem::remove(workingDb("en"));
        makeDb(packagedDb("en"), wordDbScript("1.0.0", kEnglishRows) + c.extra);
        ASSERT_TRUE(initialize());
        // An empty definition is none; a word not asked for is not returned.
        EXPECT_EQ(manager->GetShortDefinitions({"tac", "act", "cat", "tac"}), c.expected);
        EXPECT_EQ(manager->GetWordDescriptionsDictionary(7, {"cat"})["cat"], "A small pet that purrs.");
    }
}

TEST_F(WordsDatabaseManagerTest, MissingVersionRowOrMissingDatabase) {
    makeDb(packagedDb("en"), wordDbScript("", kEnglishRows));
    ASSERT_TRUE(initialize());
    EXPECT_EQ(manager->Version(), "Fail to load");

    // A language without a database: the version, descriptions and checks all come back empty.
    engine::Log::Capture log;
    localization->SwitchLanguage(SystemLanguage::Russian, nullptr);
    // Runs the manager's routine alone, since initialize() would start the localization routine
    // again as well. It ends normally even though no Russian file was made.
    ASSERT_TRUE(runToEnd(app, *manager, manager->Initialize()));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->Version(), "Fail to load");
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(3, {"кот"})["кот"], "NO DESCRIPTIONS FOR WORD IN LEVEL ID = 3");
    EXPECT_FALSE(manager->IsExist("cat"));
    EXPECT_TRUE(log.contains(packagedDb("ru")));
}

TEST_F(WordsDatabaseManagerTest, LanguageSwitchReadsTheNewLanguagesFile) {
    makeDb(packagedDb("en"), wordDbScript("en-1", kEnglishRows));
    makeDb(packagedDb("ru"), wordDbScript("ru-1",
                                          "INSERT INTO Words(word, levelID, description) VALUES ('кот', 7, 'Мурлычет.');"
                                          "INSERT INTO Dictionary(word) VALUES ('кот'), ('ток');"));
    ASSERT_TRUE(initialize());
    ASSERT_TRUE(manager->IsExist("cat"));

    localization->SwitchLanguage(SystemLanguage::Russian, nullptr);
    app.step(2);
    ASSERT_TRUE(runToEnd(app, *manager, manager->Initialize()));
    EXPECT_EQ(manager->Version(), "ru-1");
    EXPECT_TRUE(manager->IsExist("ток"));
    EXPECT_FALSE(manager->IsExist("cat"));
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(7, {"кот"})["кот"], "Мурлычет.");
}

// The working copy is only ever a copy of the packaged file: any other version is a stale or a
// false one.
TEST_F(WordsDatabaseManagerTest, AnotherPackagedVersionReplacesTheWorkingCopy) {
    // Replacement follows from the versions being different, not from their order: 1.9.0 gives way
    // to 1.10.0, and 2.0 gives way to the lower 1.9.9. Equal versions keep the working copy.
    struct Case {
        const char* working;  // null: a working copy that is not a database
        const char* packaged;
        bool replaced;
    } cases[] = {{"1.0.0", "1.0.1", true}, {"1.9.0", "1.10.0", true}, {"1.0.0", "1.0.0", false},
                 {"2.0", "1.9.9", true},   {nullptr, "1.0.0", true}};
    for (auto& c : cases) {
        std::filesystem::remove(packagedDb("en"));
        std::filesystem::remove(workingDb("en"));
        // Each file holds a single word that names its origin, so one lookup tells which of the
        // two is in use.
        makeDb(packagedDb("en"), wordDbScript(c.packaged, "INSERT INTO Dictionary(word) VALUES ('packaged');"));
        if (c.working) {
            makeDb(workingDb("en"), wordDbScript(c.working, "INSERT INTO Dictionary(word) VALUES ('working');"));
        } else {
            engine::Files::writeTextAtomic(workingDb("en"), "torn");
        }
        ASSERT_TRUE(initialize());
        EXPECT_EQ(manager->Version(), c.replaced ? c.packaged : c.working) << c.packaged;
        EXPECT_EQ(manager->IsExist("packaged"), c.replaced) << c.packaged;
    }
}

// A working copy that cannot serve is replaced from the packaged one with one line, and a broken
// database costs one line per kind of failure, not one per lookup.
TEST_F(WordsDatabaseManagerTest, WorkingCopiesThatCannotServeAreReplacedWithOneLine) {
    const std::string good = "INSERT INTO Dictionary(word) VALUES ('packaged');";
    // makeWorking writes a faulty copy to the given path, uncleanExit adds the open marker for it,
    // and line is a part of the one error line expected.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> makeWorking;
        bool uncleanExit;
        const char* line;
    };
    // Except for the false version and the copy without a version row, the copies claim 1.0.0 like
    // the packaged file, so a version comparison alone would keep them.
    const std::vector<Case> cases = {
        {"a false version over an empty dictionary",
         [](const std::string& p) { makeDb(p, wordDbScript("999", "")); }, false, "has version 999"},
        {"an empty dictionary", [](const std::string& p) { makeDb(p, wordDbScript("1.0.0", "")); }, false,
         "has an empty dictionary"},
        {"NULL words",
         [](const std::string& p) { makeDb(p, wordDbScript("1.0.0", "INSERT INTO Dictionary(word) VALUES (NULL), ('x');")); },
         false, "has words that are NULL"},
        {"another shape",
         [](const std::string& p) { makeDb(p, "CREATE TABLE Settings(name TEXT, value TEXT); CREATE TABLE Other(a);"); },
         false, "lacks a table or column"},
        {"a view that never ends in place of the dictionary",
         [](const std::string& p) {
             // SQLite ignores case in names, so this view answers to Dictionary. Its recursion has
             // no end: a query that reads it to the last row would not return, so the view has to
             // be recognised from the schema first.
             makeDb(p, "CREATE TABLE Words(id INTEGER PRIMARY KEY, word TEXT, levelID INTEGER, description TEXT);"
                       "CREATE TABLE Settings(name TEXT, value TEXT); INSERT INTO Settings VALUES ('versionDB', '1.0.0');"
                       "CREATE VIEW dictionary AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n)"
                       " SELECT x AS id, 'w' || x AS word FROM n;");
         },
         false, "has a view in place of a table"},
        {"zeroed pages after a run that did not end cleanly",
         [&](const std::string& p) {
             std::string rows;
             for (int i = 0; i < 2000; ++i) rows += "INSERT INTO Dictionary(word) VALUES ('word" + std::to_string(i) + "');";
             makeDb(p, wordDbScript("1.0.0", rows));
             auto bytes = *engine::Files::readBytes(p);
             ASSERT_GT(bytes.size(), 16384u);
             // Bytes 8192 to 16383 become zero. With 4096-byte pages those are the third and
             // fourth, so the start of the file still looks like a database and the damage lies
             // further in.
             std::fill(bytes.begin() + 8192, bytes.begin() + 16384, 0);  // the header page stays
             ASSERT_TRUE(engine::Files::writeBytesAtomic(p, bytes.data(), bytes.size()));
         },
         true, "has damaged pages"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(packagedDb("en"));
        std::filesystem::remove(workingDb("en"));
        // The marker is removed with the files, so uncleanExit alone decides whether a round
        // starts with one.
        std::filesystem::remove(WordsDatabaseManager::OpenMarkerPath(workingDb("en")));
        makeDb(packagedDb("en"), wordDbScript("1.0.0", good));
        c.makeWorking(workingDb("en"));
        if (c.uncleanExit) { ASSERT_TRUE(engine::Files::writeTextAtomic(WordsDatabaseManager::OpenMarkerPath(workingDb("en")), "")); }
        engine::Log::Capture log;
        ASSERT_TRUE(initialize());
        EXPECT_EQ(log.countContaining(c.line), 1);
        // Together with the check above, this means the reason is logged once and no other error
        // is: for version 999 over an empty dictionary, the version is reported and the emptiness
        // is not.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(manager->IsExist("packaged"));
    }

    // A packaged file of the wrong shape: its lookups fail alike, logged once.
    std::filesystem::remove(packagedDb("en"));
    std::filesystem::remove(workingDb("en"));
    // Neither Words nor Dictionary exists here, and replacing the working copy cannot help because
    // the packaged file is itself the faulty one.
    makeDb(packagedDb("en"), "CREATE TABLE Settings(name TEXT, value TEXT);");
    engine::Log::Capture log;
    ASSERT_TRUE(initialize());
    // The words and levels change with each of the 50 rounds, 100 calls in all, so the limit below
    // holds only if failures are grouped by kind and not by argument.
    for (int i = 0; i < 50; ++i) {
        manager->IsExist("word" + std::to_string(i));
        manager->GetWordDescriptionsDictionary(i, {"a", "b"});
    }
    EXPECT_LE(log.count(engine::LogLevel::Error), 4);
}

} // namespace
