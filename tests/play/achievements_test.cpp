// The achievement rules, their day counters in the preferences and the reports that reach the
// local game service.
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "play/AchievementsChecker.h"
#include "progress/PlayerData.h"
#include "progress/ProgressRecords.h"
#include "services/ISocialService.h"
#include "services/LocalSocialService.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::AchievementsChecker;
using game::DateTime;

// A calendar time `days` (fractional) after 1 March 2026, 08:00.
DateTime at(double days) {
    // Counts seconds from midnight of 1 March, so the eight hours are added before the split into
    // days. Rounding keeps a fraction such as 0.9 from losing a second to truncation. For 1.05
    // days, 90720 + 28800 = 119520 seconds, which gives 2 March, 09:12:00.
    long long secs = static_cast<long long>(std::llround(days * 86400.0)) + 8 * 3600;
    DateTime t{2026, 3, 1, 0, 0, 0};
    int day = 1 + static_cast<int>(secs / 86400);
    secs %= 86400;
    // March has 31 days; the tests stay within March and April.
    t.month = day > 31 ? 4 : 3;
    t.day = day > 31 ? day - 31 : day;
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs % 3600 / 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

// Members are built before the constructor body and destroyed after the destructor body, so both
// Install calls run while `app` exists.
class AchievementsTest : public ::testing::Test {
protected:
    AchievementsTest() { game::ISocialService::Install(nullptr); }
    ~AchievementsTest() override { game::ISocialService::Install(nullptr); }

    // A checker as the game scene makes it: created with the scene, at `now`.
    AchievementsChecker& checker(double now) {
        // Set before the node is activated, so a time read during activation is already `now`. The
        // lambdas below capture `this`, so later changes to `clock` and `enabled` reach a checker
        // that already exists.
        clock = now;
        engine::Node& n = app.world().sceneRoot().addChild("Checker");
        // Kept inactive until the time source, the switch and both tables are filled in.
        n.setActive(false);
        auto& c = n.addComponent<AchievementsChecker>();
        c.nowSource = [this] { return at(clock); };
        c.gameServicesEnabled = [this] { return enabled; };
        for (const char* name : {"wize", "seer", "telepath", "stubborn", "impetuous"}) c.achievements[name] = {"", name};
        c.leaderboards["ldb1"] = {"", "board"};
        n.setActive(true);
        return c;
    }
    // Reads through a newly built service, so the answer comes from what was stored, not from the
    // checker's memory. A name with no entry counts as locked, as does progress below 100.
    bool unlocked(const std::string& name) {
        game::LocalSocialService service;
        auto& a = service.Achievements();
        auto it = a.find(name);
        return it != a.end() && it->second >= 100;
    }

    testing_support::TestApp app;
    double clock = 0;
    bool enabled = true;
};

TEST_F(AchievementsTest, StubbornAfterFiveWholeDaysOfStartsLessThanADayApart) {
    auto& c = checker(0);
    // Each step is 0.9 days, or 21.6 hours, so the run never breaks. At 4.5 only four whole days
    // have passed; the step to 5.4 completes the fifth.
    for (double day : {0.0, 0.9, 1.8, 2.7, 3.6, 4.5}) {
        clock = day;
        c.SetWordCollectedTime();
        c.CheckForPlayedStraight();
        EXPECT_FALSE(unlocked("stubborn")) << "at day " << day;
    }
    clock = 5.4;
    c.SetWordCollectedTime();
    c.CheckForPlayedStraight();
    EXPECT_TRUE(unlocked("stubborn"));
}

TEST_F(AchievementsTest, AGapOfMoreThanADayRestartsTheRunAndIsStored) {
    {
        auto& c = checker(0);
        clock = 0.5;
        c.SetWordCollectedTime();
        // 25 hours after the previous word, one hour over the limit, so the run's start moves to
        // this moment.
        clock = 0.5 + 25.0 / 24.0;
        c.SetWordCollectedTime();
        EXPECT_EQ(c.StraightPlayStartTime(), at(clock));
    }
    // The next scene's checker reads the stored times.
    auto& next = checker(2.0);
    EXPECT_EQ(next.StraightPlayStartTime(), at(0.5 + 25.0 / 24.0));
    EXPECT_EQ(next.LastPlayedTime(), at(0.5 + 25.0 / 24.0));
}

TEST_F(AchievementsTest, CompletionAndExtraWordRules) {
    auto& c = checker(0);
    game::LevelProgressData hinted;
    hinted.SetHintUsed();
    c.CheckForHintsAchievements(hinted);
    c.CheckForWordAchievement(true);
    EXPECT_TRUE(unlocked("wize"));
    EXPECT_FALSE(unlocked("seer")) << "a hint was used";
    c.CheckForHintsAchievements(game::LevelProgressData());
    EXPECT_TRUE(unlocked("seer"));

    // 49 and 50 sit on either side of the threshold.
    c.CheckForAdditionalWordsAchievements(49);
    EXPECT_FALSE(unlocked("telepath"));
    c.CheckForAdditionalWordsAchievements(50);
    EXPECT_TRUE(unlocked("telepath"));
}

TEST_F(AchievementsTest, ImpetuousCountsFirstCompletionsOfOneCalendarDay) {
    auto& c = checker(0.1);
    game::PlayerData player;
    for (int i = 0; i < 9; ++i) c.CountFirstLevelCompletion();
    c.CheckForLevelCompleteAchievements(player);
    EXPECT_FALSE(unlocked("impetuous"));
    // The day turns: yesterday's nine do not count.
    clock = 1.05;
    c.CountFirstLevelCompletion();
    c.CheckForLevelCompleteAchievements(player);
    EXPECT_EQ(c.LevelsCompletedPerDay(), 1);
    EXPECT_EQ(engine::Prefs::getInt(AchievementsChecker::k_levelsCompletedPerDay), 1);
    // Together with the one already counted today, these nine make ten.
    for (int i = 0; i < 9; ++i) c.CountFirstLevelCompletion();
    c.CheckForLevelCompleteAchievements(player);
    EXPECT_TRUE(unlocked("impetuous")) << "ten in one day";
}

TEST_F(AchievementsTest, NothingIsReportedWithTheSwitchOffOrForUnknownNames) {
    enabled = false;
    auto& c = checker(0);
    c.CheckForWordAchievement(true);
    c.ReportScore("ldb1", 120);
    // No file at all means that neither the achievement nor the score was written.
    EXPECT_FALSE(engine::Files::exists(game::LocalSocialService::FilePath()));
    enabled = true;
    c.achievements.erase("wize");
    c.CheckForWordAchievement(true);
    EXPECT_FALSE(engine::Files::exists(game::LocalSocialService::FilePath()));
    c.ReportScore("ldb1", 120);
    c.ReportScore("ldb1", 80);  // a lower score leaves the best one
    game::LocalSocialService service;
    // The score is stored under "board", the id paired with "ldb1" in the fixture, not under the
    // key passed to ReportScore.
    EXPECT_EQ(service.Leaderboards().at("board"), 120);
}

TEST(LocalSocialService, AFileThatDoesNotReadStartsAfresh) {
    testing_support::TestApp app;
    engine::Files::createDirectories(engine::Files::join(engine::Files::persistentDataDir(), "GameServices"));
    engine::Files::writeTextAtomic(game::LocalSocialService::FilePath(), "not json");
    game::LocalSocialService service;
    EXPECT_TRUE(service.Achievements().empty());
    service.ReportProgress("a", 100);
    // A second instance finds the entry, so the report replaced the unreadable text on disk.
    EXPECT_EQ(game::LocalSocialService().Achievements().at("a"), 100);
}

} // namespace
