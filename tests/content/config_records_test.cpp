// Configuration records: lookups, code defaults for missing or bad values, and the shipped files.
#include "content/AppConfigData.h"
#include "content/GameConfigData.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/PackData.h"
#include "content/PlayerConfig.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace game;
using testing_support::TempDir;

namespace {

// Configuration records are filled by hand or loaded from JSON, and their lookups, defaults and
// error lines are checked. Tests of loading write small files to a temporary folder and capture
// the log around the load, so values and complaints are seen together. The rule throughout is that
// a bad value costs only itself: its default stands in, the rest of the file still counts, and the
// faults are reported. The last test loads the packaged configuration and holds it against the
// packaged content.
PackConfigData pack(int id, int reward) {
    PackConfigData p;
    p.id = id;
    p.rewardCount = reward;
    return p;
}

TEST(GameConfigDataTest, PackLookupsFallBackToPackOneAndExistPackLooksAtThemeIds) {
    GameConfigData config;
    // The keys are pack numbers and the first argument of pack is the record's id. They differ in
    // every entry, so a lookup that mixed them up would show.
    config.packConfigDataDict = {{1, pack(11, 3)}, {2, pack(12, 4)}, {3, pack(7, 5)}};
    EXPECT_EQ(config.GetPackConfigData(2).RewardCount(), 4);
    // There is no pack 9, so pack 1's record answers with its reward of 3.
    EXPECT_EQ(config.GetPackConfigData(9).RewardCount(), 3);
    EXPECT_EQ(config.GetPacksCount(), 3);
    // 7 is the id inside pack 3's record, not a key.
    EXPECT_TRUE(config.ExistPack(7));
    EXPECT_EQ(config.FirstPackDefaultThemeId(), 11);

    GameConfigData keyedSeven;
    keyedSeven.packConfigDataDict = {{7, pack(1, 3)}};
    // The reverse case: 7 is a key here but no record's id, so the pack doesn't exist.
    EXPECT_FALSE(keyedSeven.ExistPack(7));
    EXPECT_EQ(GameConfigData().GetPackConfigData(1).RewardCount(), 0);  // nothing configured: a default record
}

TEST(AppEconomicsDataTest, ScoresPerLetterOrFlat) {
    AppEconomicsData economy;
    economy.numberOfScoresDictionary = {{ScoreReceivedConditionType::WordInTask, 5}};
    // Four letters at 5 each; with the last argument false the same word earns a flat 5.
    EXPECT_EQ(economy.GetScoresFor("word", ScoreReceivedConditionType::WordInTask, true), 20);
    // The five Cyrillic letters take ten bytes in UTF-8, so counting bytes would give 50.
    EXPECT_EQ(economy.GetScoresFor("слово", ScoreReceivedConditionType::WordInTask, true), 25);  // letters, not bytes
    EXPECT_EQ(economy.GetScoresFor("word", ScoreReceivedConditionType::WordInTask, false), 5);
    // A condition without an entry scores 0 rather than failing.
    EXPECT_EQ(economy.GetScoresFor("word", ScoreReceivedConditionType::WordNotInTask, true), 0);
}

TEST(ConfigFilesTest, MissingOrBadValuesKeepTheCodeDefaultsWithOneErrorLine) {
    TempDir dir;
    {
        // This capture lives only in its block, so its error lines don't mix with those of the
        // second load.
        engine::Log::Capture capture;
        AppConfigData c = AppConfigData::LoadFile(dir.file("absent.json"));
        EXPECT_EQ(c.Common().TargetFps(), 60);
        EXPECT_EQ(c.Common().ScrollRectDragBeginTreeshold(), 10);
        EXPECT_EQ(c.GameConfig().LevelsCountInPack(), 45);
        EXPECT_EQ(c.AppEconomicsData().LeftToFindWordsCountForOpenNextLevel(), 2);
        // The shipped scores and hints, not zeros: every word still scores.
        EXPECT_EQ(c.AppEconomicsData().GetScoresFor("cab", ScoreReceivedConditionType::WordInTask, true), 15);
        // Three letters at the default of 10 each, where a word in the task earns 5 a letter.
        EXPECT_EQ(c.AppEconomicsData().GetScoresFor("cab", ScoreReceivedConditionType::WordNotInTask, true), 30);
        EXPECT_EQ(c.AppEconomicsData().NumberOfHintsDictionary().at(HintReceivedConditionType::OpenNextLevel), 1);
        EXPECT_EQ(PlayerConfig::LoadFile(dir.file("absent.json")).Hints(), 10);
        // One line for each of the two loads of an absent file, however many defaults were used.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    }
    // Good and bad values stand side by side here: wrong types, an unknown reward type, a repeated
    // key, an entry that isn't an object, an unknown score condition and a missing hint entry.
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.file("app.json"), R"({
        "appCommonConfigData": {"targetFPS": "fast", "reviewThresholdDays": 4, "appodealApiKeyAndroid": "secret-key-1"},
        "gameConfigData": {"levelsCountInPack": 30, "autoSelectNextWordWithDescription": "maybe",
                           "packConfigDataDict": [{"key": 1, "value": {"id": 5, "rewardCompleteType": "Gold"}},
                                                  {"key": 1, "value": {"id": 6}}, 17]},
        "appEconomicsData": {"numberOfScoresDictionary": [{"key": "WordInTask", "value": 4}, {"key": "Bonus", "value": 1}],
                             "numberOfHintsDictionary": [{"key": "AdView", "value": 2}]},
        "adPlacementsConfig": {"_placements": [{"key": "MainGameBanner", "value": "b"}]}
    })"));
    engine::Log::Capture capture;
    AppConfigData c = AppConfigData::LoadFile(dir.file("app.json"));
    // All the faults of the file share one line. The check is fatal because the next line takes
    // the first text and needs it to exist.
    ASSERT_EQ(capture.count(engine::LogLevel::Error), 1);
    std::string line = capture.texts(engine::LogLevel::Error)[0];
    // The fragments name the place as well as the fault; entries count from zero, so the stray 17
    // is packConfigDataDict[2].
    for (const char* fragment : {"app.json", "appCommonConfigData.targetFPS", "autoSelectNextWordWithDescription",
                                 "rewardCompleteType", "appears twice", "packConfigDataDict[2]", "Bonus",
                                 "no entry for OpenNextLevel"})
        EXPECT_NE(line.find(fragment), std::string::npos) << fragment << " in " << line;
    EXPECT_EQ(line.find("secret-key-1"), std::string::npos);  // keys are never logged
    EXPECT_EQ(c.Common().TargetFps(), 60);
    // A good value next to a bad one in the same object is still taken.
    EXPECT_EQ(c.Common().ReviewThresholdDays(), 4);
    EXPECT_EQ(c.Common().AppodealApiKey(), "secret-key-1");
    EXPECT_EQ(c.GameConfig().LevelsCountInPack(), 30);
    EXPECT_FALSE(c.GameConfig().AutoSelectNextWordWithDescription());
    EXPECT_EQ(c.GameConfig().GetPackConfigData(1).Id(), 5);  // first entry kept
    // Gold is no known reward type, so only that field falls back to Hint, while the id of the
    // same entry is kept.
    EXPECT_EQ(c.GameConfig().GetPackConfigData(1).RewardType(), RewardCompleteType::Hint);
    // Two letters at the file's 4 each; the default of 5 would give 10.
    EXPECT_EQ(c.AppEconomicsData().GetScoresFor("ab", ScoreReceivedConditionType::WordInTask, true), 8);
    EXPECT_EQ(c.AppEconomicsData().NumberOfHintsDictionary().at(HintReceivedConditionType::AdView), 2);
    EXPECT_EQ(c.AdPlacementNames().at("MainGameBanner"), "b");
}

TEST(ConfigFilesTest, GameConfigReferenceTakesOnlyALanguageId) {
    TempDir dir;
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.file("GameConfigData_ru.json"), R"({"levelsCountInPack": 12})"));
    // A string in place of the object refers to another file: ru leads to GameConfigData_ru.json
    // beside this one.
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.file("a.json"), R"({"gameConfigData": "ru"})"));
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir.file("b.json"), R"({"gameConfigData": "../../etc/passwd"})"));
    EXPECT_EQ(AppConfigData::LoadFile(dir.file("a.json")).GameConfig().LevelsCountInPack(), 12);
    engine::Log::Capture capture;
    // Text that isn't a language id is reported and not followed, so the default of 45 stays.
    EXPECT_EQ(AppConfigData::LoadFile(dir.file("b.json")).GameConfig().LevelsCountInPack(), 45);
    EXPECT_EQ(capture.countContaining("is not a language id"), 1);
}

// The packaged configuration: loads without a single error line, every language with content
// has one pack configuration per generated pack, and each level configuration has three stars.
TEST(ConfigFilesTest, PackagedConfigurationLoadsCleanAndMatchesTheContent) {
#ifndef LETTERBLOOM_LEVELGEN_OUT
    GTEST_SKIP() << "the build made no content, so no pack configuration";
#else
    std::string data = LETTERBLOOM_BUILD_DATA_DIR;
    std::string folder = data + "/config";
    engine::Log::Capture capture;
    AppConfigData app = AppConfigData::LoadFile(folder + "/" + AppConfigData::kFileName);
    auto dictionary = GameConfigData::LoadDictionary(folder);
    PlayerConfig player = PlayerConfig::LoadFile(folder + "/" + PlayerConfig::kFileName);
    // The message is built only when the check fails, and then there is at least one error line,
    // so taking the first is in range.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0) << capture.texts(engine::LogLevel::Error)[0];
    EXPECT_EQ(player.Hints(), 10);
    // The game configuration inside the app file has to agree with the separate English one on the
    // number of packs.
    EXPECT_EQ(app.GameConfig().GetPacksCount(), dictionary[SystemLanguage::English].GetPacksCount());

    int languages = 0;
    for (auto& entry : std::filesystem::directory_iterator(data + "/content")) {
        // Each entry of the content folder is named by its language id, which leads to the
        // matching configuration.
        std::string id = entry.path().filename().string();
        SCOPED_TRACE(id);
        ++languages;
        SystemLanguage language = LanguageForIdString(id);
        // Checked before the lookup by brackets, which would quietly add an empty configuration
        // for a language that has none.
        ASSERT_TRUE(dictionary.count(language));
        const GameConfigData& config = dictionary[language];
        // A new capture for each language, so an error counts against the content that caused it.
        engine::Log::Capture quiet;
        auto content = GameDataManager::GenerateGameDataFromFolder(language, entry.path().string());
        EXPECT_EQ(quiet.count(engine::LogLevel::Error), 0);
        EXPECT_EQ(config.GetPacksCount(), content->PacksCount());
        std::int32_t expected = 1;
        for (auto& [number, p] : config.PackConfigDataDict()) {
            // Pack numbers must run 1, 2, 3 and so on without a gap, in the order the dictionary
            // gives them.
            EXPECT_EQ(number, expected++);
            EXPECT_EQ(p.LevelConfig().PercentageOfWordsInTaskForStarReceived().size(), 3u);
            EXPECT_FALSE(p.NameKey().empty());
            EXPECT_GT(p.RewardCount(), 0);
            // A pack may hold fewer levels than configured, but not more.
            EXPECT_LE(content->GetLevelsCount(number), config.LevelsCountInPack());
        }
    }
    // With an empty content folder the loop would check nothing and still pass; this count catches
    // that.
    EXPECT_GT(languages, 0);
#endif
}

} // namespace
