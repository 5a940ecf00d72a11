/*
 * Tests WordsDatabaseManager together with the localization manager, the database controller and
 * real SQLite files. The current language picks the file words_<id>.db; the manager has it copied
 * from the packaged folder into the data folder, and then answers word and description queries
 * from that working copy. Packaged files must be in place before Initialize runs, and a language
 * switch is followed here by another Initialize. Words that exist in only one of the files reveal
 * which one is being read.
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

#include <filesystem>

using namespace game;
using namespace localization_fixtures;
using testing_support::TempDir;
using testing_support::TestApp;
using worddb_fixtures::makeDb;
using worddb_fixtures::wordDbScript;

namespace {

// "cat" is on two levels with different descriptions, and "tac" is in Dictionary but not in Words,
// so the two tables and the level filter can be told apart.
const char* kEnglishRows =
    "INSERT INTO Words(word, levelID, description) VALUES"
    " ('cat', 7, 'A small pet that purrs.'), ('act', 7, 'Something done on purpose.'),"
    " ('cat', 8, 'A big one roars.'), ('o''clock', 7, 'Said of the hour.');"
    "INSERT INTO Dictionary(word) VALUES ('cat'), ('act'), ('tac'), ('o''clock');";

class WordsDatabaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setPackagedDataDir(packaged.path());
        // Pins the start language to English whatever the machine's own culture is. The override
        // outlives the fixture, so TearDown clears it.
        SetDeviceCultureOverride("en_US");
        // Strings are written for both languages because some tests switch to Russian; only the
        // word databases are left to each test.
        for (const char* id : {"en", "ru"}) writeStrings(packaged.path(), id, validStrings());
        localization = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
        manager = WordsDatabaseManager::CreateObject(app.world().sceneRoot()).getComponent<WordsDatabaseManager>();
    }
    void TearDown() override { SetDeviceCultureOverride(""); }

    // The localization routine is started but not waited for; only the manager's routine is run to
    // its end, which it can reach only once localization is ready.
    bool initialize() {
        // The manager waits for the localization manager, as at startup.
        localization->startRoutine(localization->Initialize());
        return runToEnd(app, *manager, manager->Initialize());
    }
    std::string packagedDb(const std::string& id) { return packaged.file("words_" + id + ".db"); }
    // Same file name as packagedDb but in the app's data folder, where the manager keeps the copy
    // it reads.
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
    // Every requested word gets an entry, even "tea", which has no row and receives the
    // placeholder text with the level number.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d["cat"], "A small pet that purrs.");  // level 8 has its own "cat"
    EXPECT_EQ(d["act"], "Something done on purpose.");
    EXPECT_EQ(d["o'clock"], "Said of the hour.");
    EXPECT_EQ(d["tea"], "NO DESCRIPTIONS FOR WORD IN LEVEL ID = 7");
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(8, {"cat"})["cat"], "A big one roars.");
    EXPECT_TRUE(manager->GetWordDescriptionsDictionary(7, {}).empty());
    // The transaction of each call was committed: a new one begins cleanly.
    SqliteConnection* c = manager->_databaseController->Connection();
    // SQLite refuses a BEGIN inside an open transaction, so success here means that none was left
    // behind.
    EXPECT_TRUE(SqliteConnectionOperationsExtension::OperationBeginTransaction(c));
    EXPECT_TRUE(SqliteConnectionOperationsExtension::OperationCommit(c));

    // Matching is exact: another letter case or a trailing space makes a different word, and the
    // quoted OR text is looked up as plain data.
    const std::pair<const char*, bool> checks[] = {{"tac", true},  {"o'clock", true}, {"Cat", false},
                                                   {"cat ", false}, {"dog", false},     {"' OR '1'='1", false}};
    for (auto [word, exists] : checks) EXPECT_EQ(manager->IsExist(word), exists) << word;

    // Both lookups are indexed in the working copy, whatever the packaged file had.
    std::vector<std::string> indexes;
    SqliteConnectionOperationsExtension::OperationCustom(
        c, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name", indexes);
    // The script that made the file creates no index, and an INTEGER PRIMARY KEY needs none of its
    // own, so both names were added on the way to the working copy.
    EXPECT_EQ(indexes, (std::vector<std::string>{"Dictionary_word", "Words_level_word"}));
}

TEST_F(WordsDatabaseManagerTest, MissingVersionRowOrMissingDatabase) {
    // An empty version leaves the versionDB row out, while the tables and words are there as
    // usual.
    makeDb(packagedDb("en"), wordDbScript("", kEnglishRows));
    ASSERT_TRUE(initialize());
    EXPECT_EQ(manager->Version(), "Fail to load");

    // A language without a database: the version, descriptions and checks all come back empty.
    engine::Log::Capture log;
    localization->SwitchLanguage(SystemLanguage::Russian, nullptr);
    ASSERT_TRUE(runToEnd(app, *manager, manager->Initialize()));
    // A missing database does not stop initialization: the manager counts as ready and answers
    // with its fallback values.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->Version(), "Fail to load");
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(3, {"кот"})["кот"], "NO DESCRIPTIONS FOR WORD IN LEVEL ID = 3");
    // "cat" was in the English dictionary, so a false answer shows that the previous language's
    // file is no longer consulted.
    EXPECT_FALSE(manager->IsExist("cat"));
    EXPECT_TRUE(log.contains(packagedDb("ru")));
}

TEST_F(WordsDatabaseManagerTest, LanguageSwitchReadsTheNewLanguagesFile) {
    makeDb(packagedDb("en"), wordDbScript("en-1", kEnglishRows));
    makeDb(packagedDb("ru"), wordDbScript("ru-1",
                                          "INSERT INTO Words(word, levelID, description) VALUES ('кот', 7, 'Мурлычет.');"
                                          "INSERT INTO Dictionary(word) VALUES ('кот'), ('ток');"));
    ASSERT_TRUE(initialize());
    // Makes the later check on "cat" meaningful: it is found before the switch and must be gone
    // after it.
    ASSERT_TRUE(manager->IsExist("cat"));

    localization->SwitchLanguage(SystemLanguage::Russian, nullptr);
    app.step(2);
    ASSERT_TRUE(runToEnd(app, *manager, manager->Initialize()));
    EXPECT_EQ(manager->Version(), "ru-1");
    EXPECT_TRUE(manager->IsExist("ток"));
    EXPECT_FALSE(manager->IsExist("cat"));
    EXPECT_EQ(manager->GetWordDescriptionsDictionary(7, {"кот"})["кот"], "Мурлычет.");
}

TEST_F(WordsDatabaseManagerTest, NewerPackagedVersionReplacesTheWorkingCopy) {
    struct Case {
        const char* working;  // null: a working copy that is not a database
        const char* packaged;
        bool replaced;
    } cases[] = {{"1.0.0", "1.0.1", true}, {"1.9.0", "1.10.0", true}, {"1.0.0", "1.0.0", false},
                 {"2.0", "1.9.9", false},  {nullptr, "1.0.0", true}};
    // Versions are compared part by part as numbers: 1.10.0 beats 1.9.0 because 10 > 9, although
    // it sorts lower as text. Equal or older packaged versions leave the working copy alone, and a
    // working copy that cannot be read is replaced.
    for (auto& c : cases) {
        // Both files go before each case, since makeDb extends an existing file and its CREATE
        // TABLE would fail on the tables of the previous round.
        std::filesystem::remove(packagedDb("en"));
        std::filesystem::remove(workingDb("en"));
        // The version and the one dictionary word both mark the file's origin, so a replacement
        // has to bring over the contents and not just the number.
        makeDb(packagedDb("en"), wordDbScript(c.packaged, "INSERT INTO Dictionary(word) VALUES ('packaged');"));
        if (c.working) {
            makeDb(workingDb("en"), wordDbScript(c.working, "INSERT INTO Dictionary(word) VALUES ('working');"));
        } else {
            engine::Files::writeTextAtomic(workingDb("en"), "torn");
        }
        ASSERT_TRUE(initialize());
        // The null working version is never compared, because that case expects a replacement and
        // so picks the packaged one.
        EXPECT_EQ(manager->Version(), c.replaced ? c.packaged : c.working) << c.packaged;
        EXPECT_EQ(manager->IsExist("packaged"), c.replaced) << c.packaged;
    }
}

} // namespace
