// The one-time import of the older edition's database, played through the game's own start.
#include "app/StartupManager.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/OldDataReader.h"
#include "progress/OldLevelProgressData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressProviders.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "support/TestApp.h"
#include "worddb/SqlStatement.h"
#include "worddb/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

struct OldRow {
    std::string id, stars;
};
struct OldDatabase {
    std::vector<OldRow> levels;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::pair<std::string, std::string>> achievements;
};

// `completed` levels with 2 or 3 stars, then `others` with 0 or 1, in the older edition's
// table layout (stars in the fifth column).
std::vector<OldRow> levels(int completed, int others) {
    // A level counts as completed from 2 stars on. With levels(100, 20) row 99 gets 3, row 100
    // gets 2, row 101 gets 1 and row 102 gets 0, so both sides of the limit occur.
    std::vector<OldRow> rows;
    for (int i = 1; i <= completed + others; ++i)
        rows.push_back({std::to_string(i), i <= completed ? std::to_string(2 + i % 2) : std::to_string(i % 2)});
    return rows;
}

std::string oldDatabasePath(TestApp& app) { return app.legacyDataDir() + "/" + OldDataReader::kDatabaseFileName; }

// An ASSERT that fails here ends this function and not the test that called it. The file must not
// hold these tables yet, as CREATE TABLE would then fail.
void writeOldDatabase(const std::string& path, const OldDatabase& db) {
    fs::create_directories(fs::path(path).parent_path());
    SqliteConnection c;
    ASSERT_TRUE(c.open(path, SqliteOpenMode::CreateFile)) << c.lastError();
    ASSERT_TRUE(c.executeScript("CREATE TABLE Levels (id TEXT, number INTEGER, packId INTEGER, words TEXT, stars TEXT);"
                                "CREATE TABLE Settings (name TEXT, value TEXT);"
                                "CREATE TABLE Achievements (id TEXT, value TEXT);"));
    ASSERT_TRUE(c.executeScript("BEGIN;"));
    for (auto& r : db.levels) {
        // Number, pack and words are the same filler in each row, so where a level lands after the
        // import has to follow from its id and its stars.
        ASSERT_TRUE(c.execute(SqlStatement::Verbatim("INSERT INTO Levels VALUES (?, 0, 0, '', ?)", {r.id, r.stars})))
            << c.lastError();
    }
    for (auto& [a, b] : db.settings)
        ASSERT_TRUE(c.execute(SqlStatement::Verbatim("INSERT INTO Settings VALUES (?, ?)", {a, b}))) << c.lastError();
    for (auto& [a, b] : db.achievements)
        ASSERT_TRUE(c.execute(SqlStatement::Verbatim("INSERT INTO Achievements VALUES (?, ?)", {a, b}))) << c.lastError();
    ASSERT_TRUE(c.executeScript("COMMIT;"));
}

// Runs a whole start, import included, and hands back the manager. Whatever a test wants the start
// to find must be on disk or in the preferences before this call. The function returns a value, so
// the check has to be EXPECT: a gtest ASSERT needs a void function.
GameDataManager& start(TestApp& app) {
    app.answeredFirstStartPrompts();
    app.loadScene("StartupScene");
    EXPECT_TRUE(app.stepUntil([] { return StartupManager::Instance() && StartupManager::Instance()->IsInitialized(); }, 900));
    return *GameDataManager::Instance();
}

// A second start of the same installation: the persistent folder (and the old edition's
// folder inside it) carried over to a fresh world.
struct Installation {
    TempDir kept;
    void keep(TestApp& app) {
        engine::Prefs::save();
        // Copied from the disk: the background writer must be done, or the copy meets a
        // temporary file that is renamed away under it.
        engine::SaveQueue::shared().flush();
        fs::copy(app.dataDir(), kept.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void restore(TestApp& app) {
        fs::copy(kept.path(), app.dataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Preferences read before the copy would hide the ones just restored; after unload they
        // are read from the file.
        engine::Prefs::unload();
    }
};

// In the order of the dictionary, which the tests take to be by pack number: index 0 is pack 1.
std::vector<PackState> packStates(GameDataManager& m) {
    std::vector<PackState> out;
    for (auto& [n, s] : m.GameProgressDataProvider().LoadData(*m.GameData()).PackNumbersStatesDictionary())
        out.push_back(s);
    return out;
}

LevelState levelState(GameDataManager& m, int pack, int level) {
    return m.PackProgressDataProvider().LoadData(*m.GameData()->GetPackData(pack)).GetLevelState(level);
}

bool levelRecordAllOpen(GameDataManager& m, int pack, int level) {
    std::string path = ProgressPaths::LevelProgressFile(m.CurrentLanguage(), pack, level);
    // Without a stored file the answer is false before LoadData is asked, so a true result speaks
    // for a record on disk.
    if (!engine::Files::exists(path)) return false;
    auto record = m.LevelProgressDataProvider().LoadData(*m.GetLevelData(pack, level));
    for (auto& w : record->WordDataList())
        if (!w->AllLettersIsOn()) return false;
    return !record->WordDataList().empty();
}

// The first packs hold 45 levels each, so the 100 completed levels fill packs 1 and 2 (90) and
// reach level 10 of pack 3. Level 11 is then the one to be open.
const OldDatabase kPlayer = {levels(100, 20),
                             {{"hints", "25"}, {"scores", "1234"}, {"hiddenAndHardWordsCnt", "7"}, {"adsShow", "1"},
                              {"playSound", "0"}},
                             {{"1", "3"}, {"2", "1"}}};

} // namespace

TEST(LegacyImport, AnOldPlayerKeepsLevelsWalletAndAdsFlagAndTheOldFileGoes) {
    TestApp app;
    writeOldDatabase(oldDatabasePath(app), kPlayer);
    engine::Log::Capture log;
    GameDataManager& m = start(app);

    // Legacy players came from the Russian edition and have seen the tutorial.
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_TRUE(SettingsManager::Instance()->NotShowFirstTutorial());

    // Fatal checks: the places expected below hold for packs of 45 levels, and packs[3] would be
    // out of range with fewer than four packs.
    ASSERT_GE(m.GameData()->PacksCount(), 4);
    ASSERT_EQ(m.GameData()->GetPackData(1)->LevelsCount(), 45);
    std::vector<PackState> packs = packStates(m);
    EXPECT_EQ(packs[0], PackState::Completed);
    EXPECT_EQ(packs[1], PackState::Completed);
    EXPECT_EQ(packs[2], PackState::Opened);
    EXPECT_EQ(packs[3], PackState::Closed);
    EXPECT_EQ(levelState(m, 3, 10), LevelState::Completed);
    EXPECT_EQ(levelState(m, 3, 11), LevelState::Opened);
    EXPECT_EQ(levelState(m, 3, 12), LevelState::Closed);
    EXPECT_EQ(levelState(m, 4, 1), LevelState::Closed);
    EXPECT_TRUE(levelRecordAllOpen(m, 1, 1));
    EXPECT_TRUE(levelRecordAllOpen(m, 2, 45));
    EXPECT_TRUE(levelRecordAllOpen(m, 3, 10));
    // An open level that was not played has its state in the pack record and no file of its own.
    EXPECT_FALSE(engine::Files::exists(ProgressPaths::LevelProgressFile(m.CurrentLanguage(), 3, 11)));

    EXPECT_EQ(m.PlayerData().Hints(), 25);
    EXPECT_EQ(m.PlayerData().Scores(), 1234);
    EXPECT_EQ(m.PlayerData().AdditionalWordsFoundedCount(), 7);
    // The old adsShow setting was "1", and the import turns that into ads being disabled.
    EXPECT_TRUE(m.PlayerData().DisableAds());
    EXPECT_EQ(OldDataReader::OldAchievementDatas().size(), 2u);

    EXPECT_FALSE(engine::Files::exists(oldDatabasePath(app)));
    EXPECT_EQ(engine::Prefs::getInt(OldDataReader::k_notTryCheckExistOldData), 1);
    EXPECT_TRUE(log.contains("OldDataDidLoaded True"));
    EXPECT_TRUE(log.contains("copySuccess True"));
    EXPECT_TRUE(log.contains("completedPacksCount = 2"));
    EXPECT_TRUE(log.contains("DeleteOldData"));
}

TEST(LegacyImport, ASecondStartDoesNotImportAgain) {
    // Declared outside the block: the first TestApp is gone before the second is made, and the
    // kept folder has to outlive it.
    Installation installation;
    {
        TestApp app;
        writeOldDatabase(oldDatabasePath(app), kPlayer);
        start(app);
        installation.keep(app);
    }
    TestApp app;
    // The import deleted the old file, so the restored folder has none and writeOldDatabase can
    // create its tables again below.
    installation.restore(app);
    // The old file is back (a backup restored, say) and says much more than before.
    OldDatabase more = kPlayer;
    // Either figure would give a second import away: it would complete far more than 100 levels
    // and bring 999 hints, where the first left 25.
    more.levels = levels(300, 0);
    more.settings = {{"hints", "999"}};
    writeOldDatabase(oldDatabasePath(app), more);
    engine::Log::Capture log;
    GameDataManager& m = start(app);
    // False with the file in place: the stored preference decides, not the disk.
    EXPECT_FALSE(OldDataReader::IsExist());
    EXPECT_TRUE(log.contains("OldDataDidLoaded False"));
    EXPECT_EQ(m.PlayerData().Hints(), 25);
    EXPECT_EQ(packStates(m)[2], PackState::Opened);
    EXPECT_TRUE(engine::Files::exists(oldDatabasePath(app))) << "a file the game did not read is left alone";
}

// Old files that are not what a normal player left behind.
TEST(LegacyImport, OddOldFilesImportWhatParsesAndNeverStopTheStart) {
    // opened tells whether the file could be opened as a database, and two results hang on it. An
    // opened file is deleted afterwards and the wallet is taken from it, with 0 for what it lacks
    // or what does not parse. A file that did not open stays and leaves the default of 10 hints.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        bool opened;
        int hints, scores;
        bool disableAds;
        PackState pack1;
    };
    const Case cases[] = {
        {"no rows at all: nothing completed, a wallet of nothing", [](auto& p) { writeOldDatabase(p, {}); }, true, 0, 0,
         false, PackState::Opened},
        {"rows that do not parse and settings the game never had",
         [](auto& p) {
             OldDatabase db;
             db.levels = levels(45, 0);
             // The 45 good rows complete pack 1; this row and the next are passed over without
             // spoiling them.
             db.levels.push_back({"x", "3"});      // id not a number
             db.levels.push_back({"500", "many"});  // stars not a number
             // The hints "lots" give 0, and adsShow "yes" does not disable ads. The expected 77
             // points can come from the setting named "5" alone, so that name is read as the
             // scores.
             db.settings = {{"hints", "lots"}, {"5", "77"}, {"colour", "blue"}, {"adsShow", "yes"}};
             db.achievements = {{"one", "1"}};
             writeOldDatabase(p, db);
         },
         true, 0, 77, false, PackState::Completed},
        {"a view that never ends in place of the levels (lower case, as SQLite matches names): not read, the rest is",
         [](auto& p) {
             // The normal tables are made first and Levels is then swapped for the view. Each of
             // its rows has 3 stars and the recursion has no end condition, so a reader that
             // waited for the last row would hang the start. The 25 hints show that Settings is
             // read all the same.
             writeOldDatabase(p, {{}, {{"hints", "25"}}, {}});
             SqliteConnection c;
             ASSERT_TRUE(c.open(p));
             ASSERT_TRUE(c.executeScript("DROP TABLE Levels; CREATE VIEW levels AS WITH RECURSIVE n(x) AS "
                                         "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x, x, x, x, 3 FROM n;"))
                 << c.lastError();
         },
         true, 25, 0, false, PackState::Opened},
        {"not a database: nothing read, the defaults",
         [](auto& p) {
             fs::create_directories(fs::path(p).parent_path());
             std::ofstream(p) << "this is not an SQLite file, only text that has the right name";
         },
         false, 10, 0, false, PackState::Opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        c.write(oldDatabasePath(app));
        GameDataManager& m = start(app);
        ASSERT_TRUE(m.IsInitialized());
        EXPECT_EQ(m.PlayerData().Hints(), c.hints);
        EXPECT_EQ(m.PlayerData().Scores(), c.scores);
        EXPECT_EQ(m.PlayerData().DisableAds(), c.disableAds);
        EXPECT_EQ(packStates(m)[0], c.pack1);
        if (c.pack1 == PackState::Completed) { EXPECT_EQ(levelState(m, 2, 1), LevelState::Opened); }
        // A file that opened is gone; one that did not is kept, and not tried again.
        EXPECT_EQ(engine::Files::exists(oldDatabasePath(app)), !c.opened);
        EXPECT_EQ(engine::Prefs::getInt(OldDataReader::k_notTryCheckExistOldData), 1);
    }
}

// The preference is stored before the old file is opened; a start killed after that and
// before the new records were all written tries again, a bounded number of times.
TEST(LegacyImport, AStartKilledDuringTheImportTriesAgainOnTheNextStart) {
    struct Case {
        int attemptsBefore;
        bool imported;
    };
    // The cases stand on both sides of the limit: with kMaxImportAttempts - 1 tries behind it the
    // start may try once more, with kMaxImportAttempts it may not.
    for (Case c : {Case{1, true}, Case{OldDataReader::kMaxImportAttempts - 1, true},
                   Case{OldDataReader::kMaxImportAttempts, false}}) {
        SCOPED_TRACE(c.attemptsBefore);
        TestApp app;
        writeOldDatabase(oldDatabasePath(app), kPlayer);
        // What the killed start left: the preference flushed and, say, part of the records.
        engine::Prefs::setInt(OldDataReader::k_notTryCheckExistOldData, 1);
        // The preference alone would bar the import, as it does after a finished one. The count of
        // attempts beside it makes the start try again while it is below the limit.
        engine::Prefs::setInt(OldDataReader::k_oldDataImportAttempts, c.attemptsBefore);
        engine::Prefs::save();
        auto russian = GameDataManager::GenerateGameDataForLanguageId(SystemLanguage::Russian);
        PackProgressData partial;
        // A record straight from the content, with no level marked as done here. The import must
        // write over it: level 45 of pack 1 is expected as Completed below.
        partial.FillDataFromPackData(*russian->GetPackData(1));
        PackProgressDataProvider().ChangeData(partial);

        GameDataManager& m = start(app);
        // 10 is the default number of hints, so a start that may not import begins with a new
        // player's wallet.
        EXPECT_EQ(m.PlayerData().Hints(), c.imported ? 25 : 10);
        if (c.imported) {
            EXPECT_EQ(m.CurrentLanguage(), SystemLanguage::Russian);
            EXPECT_EQ(levelState(m, 1, 45), LevelState::Completed);
            EXPECT_EQ(levelState(m, 3, 11), LevelState::Opened);
        }
        EXPECT_EQ(engine::Files::exists(oldDatabasePath(app)), !c.imported);
    }
}

TEST(LegacyImport, OldLevelRecordsDecode) {
    // The second word object is empty and still accepted; its fields keep their defaults, "" for
    // the word and false for isWordSeen.
    auto r = OldLevelProgressData::DecodeData(
        R"({"isHintWasUsedAtLevel":true,"isGuessArr":[1,0],"wordsObjects":[{"word":"КОТ","isGuess":true,"wordCellsIsGuess":[1,1,0]},{}]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isHintWasUsedAtLevel);
    EXPECT_EQ(r->isGuessArr, (std::vector<std::int32_t>{1, 0}));
    ASSERT_EQ(r->wordsObjects.size(), 2u);
    EXPECT_EQ(r->wordsObjects[0].word, "КОТ");
    EXPECT_EQ(r->wordsObjects[0].wordCellsIsGuess, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_TRUE(r->wordsObjects[0].isGuess);
    EXPECT_FALSE(r->wordsObjects[1].isWordSeen);
    EXPECT_EQ(r->wordsObjects[1].word, "");
    // An empty object will do for a word but not for the whole record. A list element that is no
    // object, or a wrong type in one field, makes the whole text refused and not just that part.
    for (const char* bad : {"", "[]", "{}", R"({"wordsObjects":[1]})", R"({"wordsObjects":[],"isGuessArr":"x"})"})
        EXPECT_FALSE(OldLevelProgressData::DecodeData(bad)) << bad;
    auto w = OldLevelProgressData::WordObject::DecodeData(R"({"word":"ДОМ","isWordSeen":true})");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isWordSeen);
    EXPECT_FALSE(OldLevelProgressData::WordObject::DecodeData(""));
}
