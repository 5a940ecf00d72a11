// Economy values: remote text when it is a number, the economy record otherwise; the store
// override by language.
#include "../monetization/MonetizationFixtures.h"
#include "engine/core/Log.h"
#include "settings/LocalizationManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <map>

using game::AppConfigHelper;
using testing_support::TestApp;

namespace {

// Replaces the remote configuration with a map that a test can change at any moment, and notes the
// keys asked for in order. A key that is not in the map gives an empty string, which the helper
// treats as no value.
struct AppConfigHelperTest : ::testing::Test {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    std::map<std::string, std::string> remote;
    std::vector<std::string> asked;

    void SetUp() override {
        // Installs the economy record that the helper falls back on when the remote text is no
        // number.
        monetization_fixtures::installSettings(app.world());
        AppConfigHelper::SetRemoteConfigSource([this](const std::string& key) {
            asked.push_back(key);
            auto it = remote.find(key);
            return it == remote.end() ? std::string() : it->second;
        });
    }
};

// Spaces and tabs around the number are dropped and a sign is allowed, but it must touch the
// digits. The largest int, 2147483647, is still read, while 99999999999 does not fit and gives no
// value instead of a clamped one.
TEST(AppConfigHelperParse, RemoteTextsReadAsIntegersOnlyWhenTheyAreDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"3", 3},       {" 5 \t", 5},   {"+4", 4},      {"-2", -2},   {"", std::nullopt},
                 {"three", std::nullopt}, {"3.0", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt},
                 {"- 2", std::nullopt},   {"99999999999", std::nullopt}, {"2147483647", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(AppConfigHelper::ParseConfigInt(c.text), c.value) << "'" << c.text << "'";
}

TEST_F(AppConfigHelperTest, RemoteNumbersWinAndAnythingElseFallsBackToTheEconomy) {
    // No remote value: the economy record (OpenNextLevel 1, AdView 3, threshold 2).
    EXPECT_EQ(AppConfigHelper::GetHintsCountForOpenNextLevel(), 1);
    EXPECT_EQ(AppConfigHelper::GetHintsCountForAdView(), 3);
    EXPECT_EQ(AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel(), 2);
    // One question per call, in call order: the helper asks the remote source even when the
    // economy supplies the answer. A renamed key would fail here.
    EXPECT_EQ(asked, (std::vector<std::string>{"next_level_hints", "hints_for_ad", "level_threshold"}));

    // Covers three outcomes: " 5 " replaces the economy's 1, "three" is no number and leaves the
    // 3, and "3" replaces the threshold of 2.
    remote = {{"next_level_hints", " 5 "}, {"hints_for_ad", "three"}, {"level_threshold", "3"}};
    EXPECT_EQ(AppConfigHelper::GetHintsCountForOpenNextLevel(), 5);
    EXPECT_EQ(AppConfigHelper::GetHintsCountForAdView(), 3);
    EXPECT_EQ(AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel(), 3);
    // Read at each query: a value that arrives late counts from then on.
    remote["hints_for_ad"] = "4";
    EXPECT_EQ(AppConfigHelper::GetHintsCountForAdView(), 4);
}

TEST_F(AppConfigHelperTest, AnEconomyWithoutAHintsEntryIsReportedAndFallsBack) {
    game::AppConfigData config = monetization_fixtures::testAppConfig();
    // The remote map is empty as well, so the ad view query finds a value in neither source and
    // ends at the constant of the helper.
    config.appEconomicsData.numberOfHintsDictionary.erase(game::HintReceivedConditionType::AdView);
    game::SettingsManager::Instance()->SetConfiguration(config, {});
    engine::Log::Capture log;
    EXPECT_EQ(AppConfigHelper::GetHintsCountForAdView(), AppConfigHelper::kFallbackHintsForAdView);
    // Counted before the queries below, so the one error belongs to the missing entry. The other
    // economy entries keep working.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(AppConfigHelper::GetHintsCountForOpenNextLevel(), 1);
    EXPECT_EQ(AppConfigHelper::GetAdPlacement(game::PlacementType::HintsRewarded), "hints_rewarded");
    EXPECT_EQ(AppConfigHelper::GetAdPlacement(game::PlacementType::DoubleCoinsRewarded), "") << "not configured";
}

// Without a usable object, or with an empty one, the answer is true. Once the object has members,
// the current language decides, and a language that is not listed means false: {"ru": true} gives
// false for English. The number 1 and the text "True" count as true.
TEST_F(AppConfigHelperTest, TheStoreOverrideIsReadPerLanguage) {
    // No localization manager: the current language is English ("en").
    struct Case {
        const char* text;
        bool result;
    } cases[] = {
        {"", true},                                  // no value
        {"{}", true},                                // no members
        {R"({"en": true, "ru": false})", true},
        {R"({"ru": true})", false},
        {R"({"en": false})", false},
        {R"({"en": 1})", true},
        {R"({"en": "True"})", true},
        {R"({"en": "maybe"})", false},               // not a boolean: reported, false
        {"[true]", true},                            // not an object
        {"{broken", true},                           // does not parse: an empty object
    };
    for (const Case& c : cases) {
        // Replacing the text is enough for the next case, since the source is asked again at the
        // query.
        remote[AppConfigHelper::kRewardedOverrideStorePopupKey] = c.text;
        EXPECT_EQ(AppConfigHelper::GetOverrideStorePopupByRemoteConfigLocaleSettings(), c.result) << c.text;
    }
}

} // namespace
