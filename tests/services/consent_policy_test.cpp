// The stored answers of the consent store and the tracking-consent request.
#include "consent_fixtures.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/core/Prefs.h"
#include "services/AppPolicyManager.h"
#include "services/AppTrackingConsentManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>

using game::AppPolicyManager;
using game::AppTrackingConsentManager;
using game::AppTrackingStatus;

namespace {

// Runs the consent store through simulated restarts: a test changes the manager or the raw
// preferences, then reads the result through a fresh instance, so that what is checked is what was
// saved and not what an object still remembers.
class ConsentPolicy : public ::testing::Test {
protected:
    // A new run: the manager reads what the last one saved.
    AppPolicyManager& restart() {
        // Unloading comes before the reset, so the new instance can find only what reached
        // storage. Treat a reference from an earlier call as stale once this has run.
        engine::Prefs::unload();
        AppPolicyManager::ResetInstance();
        return AppPolicyManager::Instance();
    }
    // Declared before the app, so it is destroyed after it and resets the shared managers once the
    // app has gone.
    consent_fixtures::ResetGuard guard;
    testing_support::TestApp app;
};

TEST_F(ConsentPolicy, OnlyAgesFromOneToNinetyNineAreStored) {
    struct Case {
        int age;
        int stored;
    } cases[] = {{0, 0}, {100, 0}, {-5, 0}, {1, 1}, {99, 99}, {13, 13}};
    for (Case c : cases) {
        // Wiping the store keeps the cases independent: without it a refused age placed after an
        // accepted one would read back the earlier age.
        AppPolicyManager& m = restart();
        engine::Prefs::deleteAll();
        engine::Prefs::save();
        m.SetUserAge(c.age);
        EXPECT_EQ(restart().Age(), c.stored) << c.age;
        // Zero doubles as "no age", so a refused age must also leave the player counted as not
        // having answered.
        EXPECT_EQ(AppPolicyManager::Instance().UserHasProvidedAge(), c.stored != 0) << c.age;
    }
}

TEST_F(ConsentPolicy, AnswersSurviveARestartAndChildhoodEndsAtFourteen) {
    AppPolicyManager& first = restart();
    EXPECT_FALSE(first.AppPolicyAccepted());
    EXPECT_FALSE(first.HasTargetedAdsConsent());
    EXPECT_TRUE(first.UserIsChild()) << "no age given is treated as a child";
    first.AcceptAppPolicy();
    first.SetUserAge(13);
    first.SetAdsConsent(true);

    AppPolicyManager& second = restart();
    EXPECT_TRUE(second.AppPolicyAccepted());
    EXPECT_TRUE(second.HasTargetedAdsConsent());
    EXPECT_EQ(second.Age(), 13);
    EXPECT_TRUE(second.UserIsChild());
    second.SetUserAge(14);
    EXPECT_FALSE(restart().UserIsChild());
    EXPECT_EQ(engine::Prefs::getInt(AppPolicyManager::k_appPolicyAccepted), 1);
}

TEST_F(ConsentPolicy, ADamagedStoreAsksAgainInsteadOfPassingItOn) {
    // Written straight to the preferences, because SetUserAge would refuse 150.
    engine::Prefs::setInt(AppPolicyManager::k_userAge, 150);
    engine::Prefs::setInt(AppPolicyManager::k_appPolicyAccepted, 7);  // true only when exactly 1
    engine::Prefs::save();
    engine::Log::Capture log;
    AppPolicyManager& m = restart();
    EXPECT_EQ(m.Age(), 0);
    EXPECT_FALSE(m.UserHasProvidedAge());
    EXPECT_FALSE(m.AppPolicyAccepted());
    EXPECT_EQ(log.countContaining("stored age 150"), 1);
}

TEST_F(ConsentPolicy, AnotherPersistentFolderIsAnotherPlayer) {
    AppPolicyManager::Instance().AcceptAppPolicy();
    testing_support::TempDir other;
    engine::Files::setPersistentDataDir(other.path());
    // The manager is not reset here: the same instance has to answer differently once the
    // preferences of the other folder are in use.
    engine::Prefs::unload();
    EXPECT_FALSE(AppPolicyManager::Instance().AppPolicyAccepted());
    // The app's folder goes back before the temporary one is removed at the end of the test.
    engine::Files::setPersistentDataDir(app.dataDir());
    engine::Prefs::unload();
}

TEST_F(ConsentPolicy, TrackingConsentIsAnsweredAtOnceWithoutAFrame) {
    engine::Log::Capture log;
    const auto frame = engine::time().frameCount();
    engine::RoutineHandle h = engine::scheduler().start(AppTrackingConsentManager::AskForAppTrackingConsent());
    EXPECT_FALSE(engine::scheduler().running(h)) << "the routine ended inside start()";
    EXPECT_EQ(engine::time().frameCount(), frame);
    EXPECT_EQ(log.countContaining("app tracking consent status: 0"), 1);
    EXPECT_EQ(AppTrackingConsentManager::CurrentAppTrackingStatus(), AppTrackingStatus::NotDetermined);

    auto answer = AppTrackingConsentManager::AskForAppTrackingConsentAsync();
    // A zero wait only polls. Asserting readiness first keeps get() from blocking the test if no
    // answer were there.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(answer.get(), AppTrackingStatus::NotDetermined);
}

} // namespace
