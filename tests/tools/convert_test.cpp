// The level conversion tool: its checks and messages, the files it writes and the report.
#include "Converter.h"

#include "content/GameDataManager.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// One level with its words, as the tests spell it: it becomes one row in Levels and one row in
// Words for each entry of `words`.
struct Row {
    int id;
    std::string letters;
    int pack;
    int level;
    std::vector<std::pair<std::string, std::string>> words;  // word, description
};

// Makes an SQL text literal by doubling single quotes: it's becomes 'it''s'. It goes byte by byte,
// which leaves UTF-8 letters such as the Russian ones whole, since no byte of a multi-byte letter
// equals the quote.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A level database in the shape the level generator writes.
void writeLevelDb(const std::string& path, const std::vector<Row>& rows) {
    // A test may convert several times in the same folder; CREATE TABLE would fail on the tables
    // of the earlier run. Removing a file that does not exist is no error.
    std::filesystem::remove(path);
    SqliteConnection db;
    // ASSERT_TRUE needs a function that returns void, so this helper returns nothing and reports a
    // failure through the test itself.
    ASSERT_TRUE(db.open(path, SqliteOpenMode::CreateFile)) << db.lastError();
    std::string sql =
        "CREATE TABLE Levels (id INTEGER PRIMARY KEY, lettersSet TEXT, packNumber INTEGER, levelNumber INTEGER);"
        "CREATE TABLE Words (id INTEGER PRIMARY KEY AUTOINCREMENT, word TEXT, levelID INTEGER, description TEXT);";
    // Word ids are left to SQLite, so they rise in the order of the vectors. A description of
    // "<null>" is stored as NULL and an empty one as empty text, which lets a test cover both
    // kinds of missing description.
    for (auto& r : rows) {
        sql += "INSERT INTO Levels VALUES (" + std::to_string(r.id) + "," + quoted(r.letters) + "," +
               std::to_string(r.pack) + "," + std::to_string(r.level) + ");";
        for (auto& [w, d] : r.words)
            sql += "INSERT INTO Words (word, levelID, description) VALUES (" + quoted(w) + "," +
                   std::to_string(r.id) + "," + (d == "<null>" ? std::string("NULL") : quoted(d)) + ");";
    }
    ASSERT_TRUE(db.executeScript(sql)) << db.lastError();
}

// Gives each test a fresh world, an empty folder and a converter set up to read and write inside
// that folder. The controller is a component of a node in the app's world, so the pointer is not
// owned here; `app` is declared first and therefore destroyed after the converter that uses it.
class ConvertTest : public ::testing::Test {
protected:
    TestApp app;
    TempDir dir;
    DatabaseController* controller = nullptr;
    Converter converter;

    void SetUp() override {
        controller = &app.world().sceneRoot().addChild("Converter").addComponent<DatabaseController>();
        converter.databaseController = controller;
        converter.pathToSaveInAssetsFolder = dir.file("content");
        // The folder ends in a slash, so that folder and file name put together give the very path
        // at which convert() writes its database.
        converter.pathToDBFile = dir.path() + "/";
        converter.dbFileName = "levels.db";
    }

    // Converts `rows` as `language`; the error lines of the run.
    std::vector<std::string> convert(const std::vector<Row>& rows, SystemLanguage language = SystemLanguage::English) {
        // The database has to be on disk before ButtonInitDB opens it. The log capture starts
        // after that, so the returned lines come from the conversion alone. Calling this again in
        // one test converts over the files of the previous run, which the rewrite test relies on.
        writeLevelDb(dir.file("levels.db"), rows);
        converter.language = language;
        converter.Start();
        EXPECT_TRUE(converter.ButtonInitDB());
        engine::Log::Capture capture;
        EXPECT_TRUE(converter.ButtonConvert());
        return capture.texts(engine::LogLevel::Error);
    }

    // Spells out the expected layout independently of the converter: levelFile("en", 2, 3) is
    // content/en/pack_2/en_level_2_3.json under the test's folder.
    std::string levelFile(const std::string& id, int pack, int level) {
        return dir.path() + "/content/" + id + "/pack_" + std::to_string(pack) + "/" + id + "_level_" +
               std::to_string(pack) + "_" + std::to_string(level) + ".json";
    }
};

// Eight different letters, each present once: "bad", "cab" and "dab" can be built from them, while
// "add" and "dad" need a second d.
const std::string kAbc = "abcdefgh";

TEST_F(ConvertTest, CleanLevelIsWrittenWhereTheGameReadsItAndReportsNothing) {
    auto errors = convert({{7, kAbc, 1, 1, {{"bad", "not good"}, {"cab", "a taxi"}, {"dab", "a light touch"}}}});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(converter.ErrorText(), "");

    auto text = engine::Files::readText(levelFile("en", 1, 1));
    ASSERT_TRUE(text);
    // The whole text is compared, so key order, spacing and the final line break all count. The
    // descriptions in the database do not appear in the file.
    EXPECT_EQ(*text,
              R"({"id":7,"language":"English","packNumber":1,"levelNumber":1,)"
              R"("letters":["a","b","c","d","e","f","g","h"],"words":["bad","cab","dab"]})"
              "\n");
    // The report exists and is empty.
    auto report = engine::Files::readText(dir.path() + "/content/Errors.txt");
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "");

    // The game reads the written content back.
    auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, dir.path() + "/content/en");
    auto level = data->GetLevelData(1, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Words(), (std::vector<std::string>{"bad", "cab", "dab"}));
}

TEST_F(ConvertTest, FindingsAreReportedInOrderWithTheirExactTexts) {
    // `report` holds the expected error lines in order. The same list is checked against the log
    // and against Errors.txt, and its last line also tells whether the level should have been
    // written.
    struct Case {
        const char* what;
        Row row;
        SystemLanguage language;
        std::vector<std::string> report;
    };
    // A finding does not by itself stop a level from being written: the duplicate word, the seven
    // letters and the missing description are reported and the file still appears. In the Russian
    // rows the last letter is a Latin t. "мирt" can be built with it, so row 10 reports nothing;
    // "мыс" in row 11 needs an ы that is not in the set, and that failure brings out the report on
    // the letter too.
    const std::vector<Case> cases = {
        {"a word needing a second d",
         {3, kAbc, 1, 1, {{"bad", "x"}, {"add", "x"}}},
         SystemLanguage::English,
         {"Letter set or word is not correct for level id = 3", "Not corrected words:", "word = add",
          "Level id = 3 is not written: the word 'add' cannot be built from its letters"}},
        {"a duplicate word",
         {4, kAbc, 1, 1, {{"cab", "x"}, {"bad", "x"}, {"cab", "x"}}},
         SystemLanguage::English,
         {"Words have duplicate for level id = 4", "word = cab"}},
        {"pack number missing comes first, the letter check still runs",
         {5, kAbc, 0, 1, {{"add", "x"}}},
         SystemLanguage::English,
         {"Pack number in BD for level id= 5 is not setted ",
          "Letter set or word is not correct for level id = 5", "Not corrected words:", "word = add",
          "Level id = 5 is not written: pack number 0 is not between 1 and 9999"}},
        {"level number missing",
         {6, kAbc, 1, 0, {{"bad", "x"}}},
         SystemLanguage::English,
         {"Level number in BD for level id= 6 is not setted ",
          "Level id = 6 is not written: level number 0 is not between 1 and 9999"}},
        {"seven letters",
         {8, "abcdefg", 1, 1, {{"bad", "x"}}},
         SystemLanguage::English,
         {"Letters count in BD for level id = 8 is not correct "}},
        {"no words",
         {9, kAbc, 1, 1, {}},
         SystemLanguage::English,
         {"Words count in BD for level id = 9 is not correct ", "Level id = 9 is not written: no words"}},
        {"a Latin letter in a Russian level goes unreported while every word can be built",
         {10, "домиксрt", 1, 1, {{"дом", "x"}, {"мирt", "x"}}},
         SystemLanguage::Russian,
         {}},
        {"and is reported once some word cannot be built",
         {11, "домиксрt", 1, 1, {{"мирt", "x"}, {"домик", "x"}, {"мыс", "x"}}},
         SystemLanguage::Russian,
         {"Letter set or word is not correct for level id = 11", "Not corrected words:", "word = мыс",
          "Not corrected letters:", "Letter t is not Russian language",
          "Level id = 11 is not written: the word 'мыс' cannot be built from its letters"}},
        {"a non-Latin letter in an English level, with an unbuildable word",
         {12, "abcdefgé", 1, 1, {{"bé", "x"}, {"dad", "x"}}},
         SystemLanguage::English,
         {"Letter set or word is not correct for level id = 12", "Not corrected words:", "word = dad",
          "Not corrected letters:", "Letter é is not English language",
          "Level id = 12 is not written: the word 'dad' cannot be built from its letters"}},
        {"only the first word without a description",
         {13, kAbc, 1, 1, {{"bad", "x"}, {"cab", ""}, {"dab", "<null>"}}},
         SystemLanguage::English,
         {"Words not have description", "word = cab"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearly all cases use pack 1, level 1. With a shared folder, a file left by one case
        // would be compared with the next level and add findings of its own, so each case gets its
        // own folder and converter.
        TempDir caseDir;
        Converter conv;
        conv.databaseController = controller;
        conv.pathToSaveInAssetsFolder = caseDir.file("content");
        conv.pathToDBFile = caseDir.path() + "/";
        conv.dbFileName = "levels.db";
        conv.language = c.language;
        writeLevelDb(caseDir.file("levels.db"), {c.row});
        conv.Start();
        ASSERT_TRUE(conv.ButtonInitDB());
        engine::Log::Capture capture;
        ASSERT_TRUE(conv.ButtonConvert());
        EXPECT_EQ(capture.texts(engine::LogLevel::Error), c.report);
        std::string expected;
        // Each finding takes one line with a line break after it; with no findings the expected
        // text is empty.
        for (auto& line : c.report) expected += line + "\n";
        EXPECT_EQ(engine::Files::readText(caseDir.path() + "/content/Errors.txt").value_or("<none>"), expected);
        // A level the game would refuse is not written at all.
        bool refused = !c.report.empty() && c.report.back().find("is not written") != std::string::npos;
        // Looks for the language folder, not for a single file: each case has one level, so a
        // refused level must leave no folder behind.
        bool written = std::filesystem::exists(caseDir.path() + "/content/" +
                                               (c.language == SystemLanguage::Russian ? "ru" : "en"));
        EXPECT_EQ(written, !refused);
    }
}

TEST_F(ConvertTest, IdenticalFileIsNotRewrittenAndAChangedLevelIsRewrittenAndReported) {
    Row row{21, kAbc, 2, 3, {{"bad", "x"}, {"cab", "x"}}};
    convert({row});
    EXPECT_EQ(converter.WrittenLevelsCount(), 1);
    std::string file = levelFile("en", 2, 3);
    auto before = std::filesystem::last_write_time(file);
    // Backdate the file: a rewrite would give it a new time whatever the clock's resolution.
    auto old = before - std::chrono::hours(1);
    std::filesystem::last_write_time(file, old);

    // The second run reads a rebuilt database with the same row, so the count of written levels
    // drops from 1 to 0 and the backdated time stays.
    auto errors = convert({row});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(converter.WrittenLevelsCount(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(file), old);

    // Same level, one word more: rewritten, and the difference is a finding.
    row.words.push_back({"dab", "x"});
    errors = convert({row});
    EXPECT_EQ(converter.WrittenLevelsCount(), 1);
    // The file on disk has two words and the new level three. The finding is about that difference
    // and does not prevent the rewrite.
    EXPECT_EQ(errors, (std::vector<std::string>{"Level id=21 Words.Count not equals"}));
    EXPECT_NE(std::filesystem::last_write_time(file), old);
    EXPECT_NE(engine::Files::readText(file)->find("\"dab\""), std::string::npos);
}

TEST_F(ConvertTest, DamagedFileOnDiskIsReplaced) {
    Row row{30, kAbc, 1, 1, {{"bad", "x"}}};
    std::filesystem::create_directories(dir.path() + "/content/en/pack_1");
    // The text breaks off inside its second key, so it is not valid JSON. The converter must count
    // the level as written, not stop at the unreadable old file.
    ASSERT_TRUE(engine::Files::writeTextAtomic(levelFile("en", 1, 1), "{\"id\": 30, \"lan"));
    convert({row});
    EXPECT_EQ(converter.WrittenLevelsCount(), 1);
    auto level = LevelData::DecodeData(*Converter::TryGetJSONLevelStringFromFile(levelFile("en", 1, 1)));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Id(), 30);
}

TEST_F(ConvertTest, SecondLevelWithTheSameNumbersIsNotWritten) {
    // Both rows lead to the same file, en_level_1_1.json. The first one keeps it, so the file must
    // still hold id 40 after the run.
    auto errors = convert({{40, kAbc, 1, 1, {{"bad", "x"}}}, {41, kAbc, 1, 1, {{"cab", "x"}}}});
    EXPECT_EQ(errors, (std::vector<std::string>{"Level id = 41 is not written: a second level numbered 1 in pack 1"}));
    auto level = LevelData::DecodeData(*Converter::TryGetJSONLevelStringFromFile(levelFile("en", 1, 1)));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Id(), 40);
}

TEST_F(ConvertTest, DatabaseThatCannotBeOpenedFailsAndConvertsNothing) {
    // No database was written in this test, so opening it fails. ButtonConvert still returns true;
    // the failure shows in the count of zero and in the absent language folder.
    converter.Start();
    EXPECT_FALSE(converter.ButtonInitDB());
    EXPECT_TRUE(converter.ButtonConvert());
    EXPECT_EQ(converter.ConvertedLevelsCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/content/en"));
}

TEST_F(ConvertTest, DryRunComparesTheTwoTestLevels) {
    // Stands for the new level in all three cases. The old one is absent, the same, or different
    // in its id alone (2 instead of 1), which is enough to make the two unequal.
    LevelData a(1, SystemLanguage::English, 1, 1, {"a", "b", "c", "d", "e", "f", "g", "h"}, {"bad"});
    struct Case {
        std::optional<LevelData> old;
        const char* line;
    } cases[] = {{std::nullopt, "Old level data is null"},
                 {a, "Old level data and new level data is equals"},
                 {LevelData(2, SystemLanguage::English, 1, 1, a.Letters(), a.Words()),
                  "Old level data and new level data is not equals"}};
    for (auto& c : cases) {
        Converter conv;
        // With this flag set, Start itself does the comparison and no button is pressed. The two
        // levels must be in place and the capture open before that call.
        conv.testErrors = true;
        conv.testErrorsLevelData = a;
        conv.testErrorsOldLevelData = c.old;
        engine::Log::Capture capture;
        conv.Start();
        EXPECT_TRUE(capture.contains(c.line)) << c.line;
        // The outcome is logged below error level, even when the levels differ.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    }
}

TEST_F(ConvertTest, TestFileGoesIntoTheContentFolder) {
    converter.Start();
    ASSERT_TRUE(converter.ButtonCreateTestJSONFile());
    // The file is named "test", without an extension, and lies directly in the content folder, not
    // under a language.
    EXPECT_EQ(engine::Files::readText(dir.path() + "/content/test"), "blabla\n");
}

#ifdef LETTERBLOOM_LEVELGEN_OUT
// Every level the build generated passes the converter's checks: no finding for any language.
TEST_F(ConvertTest, EveryGeneratedLevelPassesTheChecks) {
    namespace fs = std::filesystem;
    // Counts the folders that hold a database, so that a run which found none is skipped at the
    // end and does not pass without having checked anything.
    int languages = 0;
    for (auto& entry : fs::directory_iterator(LETTERBLOOM_LEVELGEN_OUT)) {
        std::string db = (entry.path() / "levels.db").string();
        if (!fs::exists(db)) continue;
        // The folder's name is the language id. It selects the converter's language and names the
        // output folder that is listed below.
        std::string id = entry.path().filename().string();
        SCOPED_TRACE(id);
        ++languages;
        TempDir out;
        // Index 0 counts the pack levels and index 1 the daily ones; the comparison used as an
        // index further down gives 0 or 1.
        int converted[2] = {0, 0};
        // The packs, then the daily puzzle's pool into its own folder of the same language.
        for (Converter::Source source : {Converter::Source::Packs, Converter::Source::Daily}) {
            // Each source gets a new converter, but both write under the same `out`, so the two
            // sets of files lie side by side for the archive checks.
            Converter conv;
            conv.source = source;
            conv.databaseController = controller;
            conv.language = LanguageForIdString(id);
            conv.pathToSaveInAssetsFolder = out.file("content");
            conv.pathToDBFile = entry.path().string() + "/";
            conv.dbFileName = "levels.db";
            engine::Log::setEchoToStderr(false);
            conv.Start();
            ASSERT_TRUE(conv.ButtonInitDB());
            ASSERT_TRUE(conv.Convert());
            // Without this, a database that yields no levels would pass, as it has no findings
            // either.
            EXPECT_GT(conv.ConvertedLevelsCount(), 0);
            // The cut keeps a failure message readable; any finding still leaves the text
            // non-empty and fails the check.
            EXPECT_EQ(conv.ErrorText().substr(0, 2000), "");
            converted[source == Converter::Source::Daily] = conv.ConvertedLevelsCount();
        }
        // The packs' archive never takes the daily files, nor the daily archive a pack's.
        const std::string folder = out.file("content/" + id);
        // The daily folder lies inside the language folder. If the listing went down into it, 100
        // pack levels and 30 daily ones would give 130 files here, not 100.
        EXPECT_EQ(LevelFilesArchive::ListLevelFiles(folder).size(), static_cast<std::size_t>(converted[0]));
        EXPECT_EQ(LevelFilesArchive::ListLevelFiles(folder + "/" + LevelFilesArchive::kDailyFolderName).size(),
                  static_cast<std::size_t>(converted[1]));
    }
    if (languages == 0) GTEST_SKIP() << "the build generated no level database";
}
#endif

} // namespace
