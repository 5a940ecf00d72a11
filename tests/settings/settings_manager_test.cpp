/*
 * Tests the settings manager across simulated runs of the game: the count of starts, stored
 * booleans, days played in a row, and links built from the configuration. Each call of start()
 * stands for one launch. It destroys the manager of the launch before, drops the preferences held
 * in memory and initializes a new manager, so a value that survives a second start() has been
 * through storage. stored() reads the same way. The manager pointer is set by start(), so a test
 * calls that first.
 */
#include "content/AppConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "settings/LegacyDataSource.h"
#include "settings/LocalizationFixtures.h"
#include "settings/SettingsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace game;
using localization_fixtures::runToEnd;
using testing_support::TestApp;

namespace {

class SettingsManagerTest : public ::testing::Test {
protected:
    // The source is set through a static call, so without this reset it would carry over into the
    // next test.
    void TearDown() override { LegacyDataSource::Set(nullptr); }

    // One start of the game on `today`: a fresh manager over the stored preferences.
    SettingsManager& start(DateTime today = {2024, 3, 10}) {
        if (manager) {
            manager->node().destroy();
            app.step();
        }
        engine::Prefs::unload();  // read back what was saved, as a new run would
        manager = SettingsManager::CreateObject(app.world().sceneRoot()).getComponent<SettingsManager>();
        AppConfigData config;
        config.appCommonConfigData.contactEmail = "help@letterbloom.example";
        config.appCommonConfigData.appLinkIOS = "https://apps.example/letterbloom";
        config.appCommonConfigData.targetFPS = 30;
        manager->SetConfiguration(config, DebugConfig{});
        // Set before Initialize(), which works out the day count from it. The lambda copies the
        // day because the manager keeps it after start() returns.
        manager->todaySource = [today] { return today; };
        EXPECT_TRUE(runToEnd(app, *manager, manager->Initialize()));
        return *manager;
    }
    // Unloading first makes this read what was saved, not what a setter left in memory. A missing
    // key gives -1, which differs from a stored 0.
    int stored(const char* key) {
        engine::Prefs::unload();
        return engine::Prefs::getInt(key, -1);
    }

    TestApp app;
    SettingsManager* manager = nullptr;
};

TEST_F(SettingsManagerTest, StartsAreCountedAndStored) {
    EXPECT_EQ(start().NumberOfStarts(), 1);
    EXPECT_EQ(stored(SettingsManager::k_numberOfStarts), 1);
    EXPECT_EQ(start().NumberOfStarts(), 2);
    EXPECT_EQ(stored(SettingsManager::k_numberOfStarts), 2);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->TargetFrameRate(), 30);
    EXPECT_EQ(manager->LastPlayedDay(), "03/10/2024");
    EXPECT_EQ(engine::Prefs::getString(SettingsManager::k_lastPlayedDay), "03/10/2024");
    EXPECT_FALSE(manager->NotShowFirstTutorial());
}

TEST_F(SettingsManagerTest, LegacyDataSkipsTheFirstTutorial) {
    LegacyDataSource::Set([] { return true; });
    EXPECT_TRUE(start().NotShowFirstTutorial());
    EXPECT_EQ(stored(SettingsManager::k_notShowFirstTutorial), 1);
}

TEST_F(SettingsManagerTest, StoredBooleansReadTrueOnlyAsOne) {
    // A 2 is non-zero yet must read as false, so the check is for exactly 1. The save below
    // matters because start() unloads.
    engine::Prefs::setInt(SettingsManager::k_gdprTermsIsConfirmed, 2);
    engine::Prefs::setInt(SettingsManager::k_policyAndTermsIsConfirmed, 1);
    engine::Prefs::save();
    start();
    EXPECT_FALSE(manager->GdprTermsIsConfirmed());
    EXPECT_TRUE(manager->PolicyAndTermsIsConfirmed());

    // Setters store and save at once; an unchanged value writes nothing.
    manager->SetGdprTermsIsConfirmed(true);
    manager->SetAges(31);
    manager->SetNotShowFirstTutorial(true);
    EXPECT_EQ(stored(SettingsManager::k_gdprTermsIsConfirmed), 1);
    EXPECT_EQ(stored(SettingsManager::k_ages), 31);
    EXPECT_EQ(stored(SettingsManager::k_notShowFirstTutorial), 1);
    // The manager still holds 31, so setting 31 again must write nothing and the key stays absent.
    engine::Prefs::deleteKey(SettingsManager::k_ages);
    manager->SetAges(31);
    EXPECT_FALSE(engine::Prefs::hasKey(SettingsManager::k_ages));
    // The deletion was never saved, so unloading discards it and the stored 31 comes back.
    EXPECT_EQ(start().Ages(), 31);
}

TEST_F(SettingsManagerTest, DaysInARowFollowTheCalendar) {
    // Visits build on each other, so their order matters: a repeated day keeps the count, the next
    // day adds one, and skipping 2 March drops it to 1.
    struct Visit {
        DateTime day;
        int expected;
    } visits[] = {
        {{2024, 2, 28}, 1}, {{2024, 2, 28}, 1}, {{2024, 2, 29}, 2}, {{2024, 3, 1}, 3},  // leap year
        {{2024, 3, 3}, 1},  {{2024, 12, 31}, 1}, {{2025, 1, 1}, 2},
    };
    for (auto& v : visits) {
        EXPECT_EQ(start(v.day).PlayedDaysInARowCount(), v.expected) << v.day.ToInvariantString();
        EXPECT_EQ(stored(SettingsManager::k_playedDaysInARowCount), v.expected);
    }
    // A stored day that does not read restarts the count, with one error line.
    engine::Prefs::setString(SettingsManager::k_lastPlayedDay, "yesterday");
    engine::Prefs::save();
    engine::Log::Capture log;
    // This is the day after the last visit, so a readable stored day would have given 3.
    EXPECT_EQ(start({2025, 1, 2}).PlayedDaysInARowCount(), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(SettingsManagerTest, LinksFromTheConfiguration) {
    start();
    EXPECT_EQ(manager->GetStoreLink(), "https://apps.example/letterbloom");
    const std::string mail = manager->GetSupportEmailString();
    const std::string prefix = "mailto:help@letterbloom.example?subject=";
    ASSERT_EQ(mail.rfind(prefix, 0), 0u) << mail;
    const std::string subject = mail.substr(prefix.size());
    EXPECT_EQ(subject.find_first_of(" (),"), std::string::npos) << subject;
    EXPECT_EQ(subject.rfind("Letterbloom%20%28" + SettingsManager::ApplicationVersion() + "%2C%20", 0), 0u) << subject;
    // The slash is escaped, ü becomes its two UTF-8 bytes, and the tilde stays as it is.
    EXPECT_EQ(SettingsManager::EscapeDataString("a b/ü~"), "a%20b%2F%C3%BC~");
}

} // namespace
