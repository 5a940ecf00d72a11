// Loading a language's content: level files, the level archive, bad files, and the manager.
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "content/PackData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "monetization/StoreProductsProvider.h"
#include "progress/ProgressProviders.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// Builds one level file's text through LevelData's own encoder, so the stored form is the one the
// loader reads. All levels share eight letters and two words; only id, pack, level and language
// differ, which lets the tests tell levels apart by id. The language must be a name enumFromName
// knows, since its result is dereferenced straight away.
std::string levelText(int id, int pack, int level, const char* language = "English") {
    return LevelData(id, *enumFromName<SystemLanguage>(language), pack, level, {"a", "b", "c", "d", "e", "f", "g", "h"},
                     {"bad", "cab"})
               .EncodeData() +
           "\n";
}

// Gives each test its own temporary folder, laid out like the packaged data: the English levels go
// under content/en. Nothing is created until put() is called, so a test that writes nothing sees
// missing folders.
class ContentFolder : public ::testing::Test {
protected:
    TempDir dir;
    // The same path the manager works out for English once dir is set as the packaged data folder,
    // so files written here serve both the direct loads and the manager's load.
    std::string lang() const { return dir.path() + "/content/en"; }
    // Creates the parent folders first, because relative may name a pack folder that does not
    // exist yet. A file already at that path is replaced.
    void put(const std::string& relative, const std::string& text) {
        std::string path = lang() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::Files::writeTextAtomic(path, text));
    }
    // Two packs (3 and 2 levels) in the converter's layout.
    void putGoodLevels() {
        // The id is raised before use, so pack 1 holds 101 to 103 and pack 2 holds 104 and 105.
        // Other tests rely on these: 105 is level 2 of pack 2, and 101 is the very first level.
        int id = 100;
        for (int pack = 1; pack <= 2; ++pack)
            for (int level = 1; level <= (pack == 1 ? 3 : 2); ++level)
                put("pack_" + std::to_string(pack) + "/en_level_" + std::to_string(pack) + "_" + std::to_string(level) +
                        ".json",
                    levelText(++id, pack, level));
    }
    // Checks the result of putGoodLevels(): the counts show that nothing was added or lost, and id
    // 105 at pack 2, level 2 shows that the last file written landed in its own place.
    static void expectGoodLevels(const GameData& data) {
        EXPECT_EQ(data.PacksCount(), 2);
        EXPECT_EQ(data.GetLevelsCount(1), 3);
        EXPECT_EQ(data.GetLevelsCount(2), 2);
        EXPECT_EQ(data.GetLevelData(2, 2)->Id(), 105);
        EXPECT_EQ(data.GetPackData(1)->Language(), SystemLanguage::English);
    }
};

// Every bad file sits in pack_3 beside two good packs, so one that got through would show up as a
// third pack, and one that stopped the load would lose good levels.
TEST_F(ContentFolder, BadLevelFilesAreSkippedWithOneLineNamingEachFile) {
    putGoodLevels();
    // Each entry is a file name and its text. The unbuildable level asks for "abba" from a, b and
    // c, which needs two of a and two of b where the set has one of each. The huge numbers are the
    // largest 32-bit int, where adding one would overflow.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"pack_3/not_json.json", "{\"id\": 1, \"langu"},
        {"pack_3/array.json", "[1, 2, 3]"},
        {"pack_3/no_language.json", R"({"id":7,"packNumber":3,"levelNumber":1})"},
        {"pack_3/unknown_language.json", R"({"id":7,"language":"Elvish","packNumber":3,"levelNumber":1})"},
        {"pack_3/letters_not_a_list.json", R"({"id":7,"language":"English","packNumber":3,"levelNumber":1,"letters":5})"},
        {"pack_3/no_numbers.json", R"({"id":7,"language":"English"})"},
        {"pack_3/empty.json", ""},
        // Files that read but cannot be played.
        {"pack_3/no_words.json", R"({"id":7,"language":"English","packNumber":3,"levelNumber":1,"letters":["a","b"],"words":[]})"},
        {"pack_3/unbuildable.json",
         R"({"id":7,"language":"English","packNumber":3,"levelNumber":1,"letters":["a","b","c"],"words":["cab","abba"]})"},
        {"pack_3/no_letters.json", R"({"id":7,"language":"English","packNumber":3,"levelNumber":1,"words":["a"]})"},
        {"pack_3/nine_letters.json",
         R"({"id":7,"language":"English","packNumber":3,"levelNumber":1,"letters":["a","b","c","d","e","f","g","h","i"],"words":["cab"]})"},
        {"pack_3/huge_pack.json",
         R"({"id":7,"language":"English","packNumber":2147483647,"levelNumber":1,"letters":["a","b","c"],"words":["cab"]})"},
        {"pack_3/huge_level.json",
         R"({"id":7,"language":"English","packNumber":3,"levelNumber":2147483647,"letters":["a","b","c"],"words":["cab"]})"},
    };
    for (auto& [name, text] : bad) put(name, text);
    put("pack_1/notes.txt", "not a level file");  // only .json files are level files

    // Started after the files are written, so the lines counted below come from the load alone.
    engine::Log::Capture capture;
    auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, lang());
    expectGoodLevels(*data);
    auto errors = capture.texts(engine::LogLevel::Error);
    // The total and the check by name work together: with as many error lines as bad files and one
    // "skipped" line for each name, no file is reported twice and notes.txt is not reported at
    // all.
    ASSERT_EQ(errors.size(), bad.size());
    for (auto& [name, text] : bad)
        EXPECT_EQ(capture.countContaining(name + " skipped"), 1) << name;
}

// Goes from a whole archive with no level files, to a cut archive with the files put back. The
// first part shows that the archive alone is enough, the second that a damaged one costs no
// content.
TEST_F(ContentFolder, ArchiveGivesTheSameContentAndADamagedOneFallsBackToTheFiles) {
    putGoodLevels();
    std::string archive = lang() + "/" + LevelFilesArchive::kFileName;
    // The archive is written into the folder it packs, because that is where the load looks for
    // it. The level files must still be there at this point.
    ASSERT_TRUE(LevelFilesArchive::Write(lang(), archive));
    // Prove the archive is what is read: the files are gone.
    std::filesystem::remove_all(lang() + "/pack_1");
    std::filesystem::remove_all(lang() + "/pack_2");
    {
        engine::Log::Capture capture;
        auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, lang());
        expectGoodLevels(*data);
        // Missing level files are no error while the archive can be read.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    }
    // Keeps the whole archive in memory, as each pass below overwrites the file with a shortened
    // copy.
    auto bytes = *engine::Files::readText(archive);
    // Cuts off the last byte, then half, then all but the first 5 bytes. The first is the hardest
    // to notice: nearly all the data is there, yet the archive must still be refused as a whole.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t(5)}) {
        // The pack folders were removed above, so the levels are written again to give the
        // fallback something to read. Later passes write the same files over themselves.
        putGoodLevels();
        ASSERT_TRUE(engine::Files::writeTextAtomic(archive, bytes.substr(0, cut)));
        engine::Log::Capture capture;
        auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, lang());
        expectGoodLevels(*data);
        // One line for the archive, not one for each level that could not be taken from it.
        EXPECT_EQ(capture.countContaining("is damaged"), 1);
    }
}

// A hole would leave every later level unreachable: the levels after it move up.
TEST_F(ContentFolder, GapsAndDuplicatesAreReportedAndTheLevelsAfterThemStayReachable) {
    // These files lie directly in the language folder, so pack and level numbers can come only
    // from their text. The arguments of levelText are id, pack and level.
    put("a.json", levelText(1, 1, 1));
    put("b.json", levelText(2, 1, 1));  // same pack and level: the first stays
    put("c.json", levelText(3, 1, 3));  // level 2 missing
    put("d.json", levelText(4, 3, 1));  // pack 2 missing
    engine::Log::Capture capture;
    auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, lang());
    // Id 1 is from a.json, so the duplicate in b.json did not replace it.
    EXPECT_EQ(data->GetLevelData(1, 1)->Id(), 1);
    EXPECT_EQ(capture.countContaining("b.json skipped: a second level numbered 1"), 1);
    EXPECT_EQ(capture.countContaining("has no level 2"), 1);
    EXPECT_EQ(capture.countContaining("has no pack 2"), 1);
    // The packs were written as 1 and 3, and the second of them is now reached as pack 2.
    ASSERT_EQ(data->PacksCount(), 2);
    ASSERT_EQ(data->GetLevelsCount(1), 2);
    // Id 3 was written as level 3. With the gap closed it is the second level of pack 1, so
    // stepping on from level 1 reaches it.
    EXPECT_EQ(data->GetNextLevelData(*data->GetLevelData(1, 1))->Id(), 3);
    EXPECT_EQ(data->GetLevelData(2, 1)->Id(), 4);
    // The level's own number is changed as well, from the 3 in its file to 2, so it agrees with
    // the place it is looked up by.
    EXPECT_EQ(data->GetLevelData(2, 1)->PackNumber(), 2);
}

// The Turkish folder is never created. The load still returns an object that knows its language,
// so callers get an empty pack list instead of a null to check for.
TEST_F(ContentFolder, LanguageWithoutContentHasNoPacks) {
    engine::Log::Capture capture;
    auto data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::Turkish, dir.path() + "/content/tr");
    EXPECT_EQ(data->PacksCount(), 0);
    EXPECT_EQ(data->Language(), SystemLanguage::Turkish);
    EXPECT_EQ(capture.countContaining("no level content"), 1);
}

// Runs the full start sequence twice on one manager, first in English and then in Russian, to show
// that levels, pack configuration and store are all replaced together.
TEST_F(ContentFolder, ManagerLoadsTheCurrentLanguageAndItsPackConfiguration) {
    TestApp app;
    // Must come before Initialize(), which finds the levels and the configuration files under this
    // folder.
    engine::Files::setPackagedDataDir(dir.path());
    putGoodLevels();
    std::filesystem::create_directories(dir.path() + "/content/ru/pack_1");
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.path() + "/content/ru/pack_1/ru_level_1_1.json",
                                               levelText(900, 1, 1, "Russian")));
    std::filesystem::create_directories(dir.path() + "/config");
    // Only Russian gets a pack configuration. English is left without one on purpose, to reach the
    // defaults checked below.
    ASSERT_TRUE(engine::Files::writeTextAtomic(
        dir.path() + "/config/GameConfigData_ru.json",
        R"({"packConfigDataDict":[{"key":1,"value":{"id":41,"rewardCount":3}}]})"));
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.path() + "/config/PlayerConfig.json", R"({"hints": 7})"));
    // Each store file holds one product whose id ends in the language code, so the id alone tells
    // which file was loaded.
    for (const char* id : {"en", "ru"})
        ASSERT_TRUE(engine::Files::writeTextAtomic(
            dir.path() + "/config/store_" + id + ".json",
            std::string(R"({"_hintsProducts":[{"_productId":"hints_)") + id + R"(","_purchaseMethod":"InGameCurrency","_quantity":5}]})"));
    // Joins the product ids with a space after each, which is why the expected texts end in a
    // space.
    auto storeIds = [](GameDataManager& m) {
        std::string ids;
        for (auto& p : m.StoreProductsProvider().StoreProductsDatabase().AllStoreProducts()) ids += p->ProductId() + " ";
        return ids;
    };

    SystemLanguage current = SystemLanguage::English;
    // The source reads the local variable by reference, so assigning to current is enough to
    // change what the next Initialize() sees.
    GameDataManager::SetCurrentLanguageSource([&] { return current; });
    auto& manager = *GameDataManager::CreateObject(app.world().sceneRoot()).getComponent<GameDataManager>();
    ASSERT_EQ(GameDataManager::Instance(), &manager);

    {
        engine::Log::Capture capture;
        // Initialize() is a routine, so it is started on the manager and the app is stepped until
        // the manager reports that it is done.
        manager.startRoutine(manager.Initialize());
        ASSERT_TRUE(app.stepUntil([&] { return manager.IsInitialized(); }, 10));
        EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::English);
        expectGoodLevels(*manager.GameData());
        EXPECT_EQ(manager.PlayerConfig().Hints(), 7);
        EXPECT_EQ(capture.countContaining("no pack configuration for English"), 1);
        // The content's packs are listed all the same, on the shipped defaults.
        EXPECT_EQ(manager.GetPacksCount(), 2);
        // With no configuration for pack 2, the default address is made from the pack number.
        EXPECT_EQ(manager.GetPackConfigData(2).IconImgAddress(), "packs/icon_theme_2");
        EXPECT_EQ(storeIds(manager), "hints_en ");
    }

    // A language switch replaces the content; what a holder kept stays valid.
    auto kept = manager.GetLevelData(1, 1);
    // Nothing reloads on this assignment; the new language takes effect through the Initialize()
    // that follows.
    current = SystemLanguage::Russian;
    manager.startRoutine(manager.Initialize());
    ASSERT_TRUE(app.stepUntil([&] { return manager.IsInitialized(); }, 10));
    EXPECT_EQ(manager.GameData()->PacksCount(), 1);
    EXPECT_EQ(manager.GetLevelData(1, 1)->Id(), 900);
    // The manager now answers 900 for the same pack and level, while the level fetched before the
    // switch still has its English id.
    EXPECT_EQ(kept->Id(), 101);
    EXPECT_EQ(manager.GetPacksCount(), 1);
    EXPECT_EQ(manager.GetPackConfigData(5).RewardCount(), 3);  // falls back to pack 1
    // 41 is the id from the pack configuration, not a pack number; the content has just one pack.
    EXPECT_TRUE(manager.ExistPack(41));
    // The store follows the content language, loaded by the same sequence.
    EXPECT_EQ(storeIds(manager), "hints_ru ");
    // The source is static and refers to a local of this test, so it is cleared before that local
    // goes away.
    GameDataManager::SetCurrentLanguageSource(nullptr);
}

// The debug configuration's progress shortcuts, applied at the end of Initialize() and saved:
// what a fresh read of the stored records gives. Content: packs of 3, 2 and 2 levels.
struct DebugShortcutCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Written as it stands to DebugConfig.json.
    const char* debugConfig;
    const char* packStates;   // stored pack states, in pack order
    const char* levelStates;  // stored level states of packs 1, 2 and 3, "|" between packs
    // Makes a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const DebugShortcutCase& c, std::ostream* os) { *os << c.name; }
};

class DebugShortcuts : public ContentFolder, public ::testing::WithParamInterface<DebugShortcutCase> {};

TEST_P(DebugShortcuts, ChangeOnlyWhatTheyNameAndAreStored) {
    const DebugShortcutCase& c = GetParam();
    TestApp app;
    engine::Files::setPackagedDataDir(dir.path());
    // Ids run on across packs: 101 to 103, then 104 and 105, then 106 and 107.
    int id = 100;
    for (int pack = 1; pack <= 3; ++pack)
        for (int level = 1; level <= (pack == 1 ? 3 : 2); ++level)
            put("pack_" + std::to_string(pack) + "/en_level_" + std::to_string(pack) + "_" + std::to_string(level) + ".json",
                levelText(++id, pack, level));
    std::filesystem::create_directories(dir.path() + "/config");
    // Written before the manager starts, because the shortcuts are applied within Initialize().
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.path() + "/config/DebugConfig.json", c.debugConfig));

    auto& manager = *GameDataManager::CreateObject(app.world().sceneRoot()).getComponent<GameDataManager>();
    manager.startRoutine(manager.Initialize());
    ASSERT_TRUE(app.stepUntil([&] { return manager.IsInitialized(); }, 10));

    // Fresh providers: only what was saved counts.
    const GameData& content = *manager.GameData();
    GameProgressDataProvider games;
    std::string packs;
    // The states are joined in the order the dictionary gives them, so a pack too many or too few
    // changes the text as surely as a wrong state does.
    for (auto& [number, state] : games.LoadData(content).PackNumbersStatesDictionary())
        packs += std::string(packs.empty() ? "" : " ") + std::string(enumName(state));
    std::string levels;
    for (int pack = 1; pack <= 3; ++pack) {
        // A new reader for each pack, so that no state read for one pack can carry over to the
        // next.
        PackProgressDataProvider reader;
        if (pack > 1) levels += " | ";
        std::string one;
        for (auto& [number, state] : reader.LoadData(*content.GetPackData(pack)).LevelNumbersStatesDictionary())
            one += std::string(one.empty() ? "" : " ") + std::string(enumName(state));
        levels += one;
    }
    EXPECT_EQ(packs, c.packStates);
    EXPECT_EQ(levels, c.levelStates);
}

// With no shortcut set, just the first pack and its first level are opened; the other cases differ
// from that row only where their configuration says so. The last case fixes the order of the
// steps: opening all of pack 2 gives "Opened Opened", then the one-entry list turns its first
// level to "Completed" and leaves the second. The other way round, the list's entry would not be
// the last word on that level.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugShortcuts,
    ::testing::Values(
        DebugShortcutCase{"AllOff", "{}", "Opened Closed Closed", "Opened Closed Closed | Closed Closed | Closed Closed"},
        DebugShortcutCase{"OpenAllLevelsOfPack2", R"({"setOpenAllLevelsInPack": 2})", "Opened Closed Closed",
                          "Opened Closed Closed | Opened Opened | Closed Closed"},
        DebugShortcutCase{"OpenAllLevelsOfAPackThatIsNot", R"({"setOpenAllLevelsInPack": 9})", "Opened Closed Closed",
                          "Opened Closed Closed | Closed Closed | Closed Closed"},
        // The list is longer than the packs: no fourth pack appears.
        DebugShortcutCase{"PackStatesLongerThanThePacks",
                          R"({"setCustomPackStates": true, "customPackStates": ["Closed", "Completed", "Opened", "Opened"]})",
                          "Closed Completed Opened", "Opened Closed Closed | Closed Closed | Closed Closed"},
        // Shorter: pack 3 keeps its state.
        DebugShortcutCase{"PackStatesShorterThanThePacks",
                          R"({"setCustomPackStates": true, "customPackStates": ["Opened", "Opened"]})",
                          "Opened Opened Closed", "Opened Closed Closed | Closed Closed | Closed Closed"},
        DebugShortcutCase{"PackStatesSwitchedOff", R"({"setCustomPackStates": false, "customPackStates": ["Closed"]})",
                          "Opened Closed Closed", "Opened Closed Closed | Closed Closed | Closed Closed"},
        DebugShortcutCase{"LevelStatesLongerThanThePack",
                          R"({"setCustomLevelStatesToPack": 3, "customLevelStates": ["Completed", "Opened", "Completed"]})",
                          "Opened Closed Closed", "Opened Closed Closed | Closed Closed | Completed Opened"},
        DebugShortcutCase{"LevelStatesShorterThanThePack",
                          R"({"setCustomLevelStatesToPack": 1, "customLevelStates": ["Completed", "Completed"]})",
                          "Opened Closed Closed", "Completed Completed Closed | Closed Closed | Closed Closed"},
        DebugShortcutCase{"AllThreeTogether",
                          R"({"setOpenAllLevelsInPack": 2, "setCustomPackStates": true, "customPackStates": ["Completed", "Opened"],
                              "setCustomLevelStatesToPack": 2, "customLevelStates": ["Completed"]})",
                          "Completed Opened Closed", "Opened Closed Closed | Completed Opened | Closed Closed"}),
    [](const ::testing::TestParamInfo<DebugShortcutCase>& info) { return std::string(info.param.name); });

} // namespace
