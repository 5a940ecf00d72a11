// A first-time player goes through the privacy and age prompts of the game's own startup scene
// with taps; a returning player sees none.
#include "consent_fixtures.h"

#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AppPolicyManager.h"
#include "support/Screenshot.h"
#include "ui/AgePopupVC.h"
#include "ui/PrivacyPolicyPopupVC.h"

#include <gtest/gtest.h>

using consent_fixtures::prompts;
using consent_fixtures::startupDone;
using consent_fixtures::waitForPrompt;
using game::AgePopupVC;
using game::AppPolicyManager;
using game::PrivacyPolicyPopupVC;

namespace {

// Plays the startup scene with the first-start prompts switched on, through taps and the back key,
// and then checks the raw stored values as well as the manager.
class FirstStart : public ::testing::Test {
protected:
    // The members are built before this body runs, so the guard has already remembered the game's
    // own setting and can restore it afterwards.
    FirstStart() { AppPolicyManager::SetFirstStartPromptsEnabled(true); }

    // Reads a value back from storage, not from memory. The default of -1 tells a key that was
    // never written from a stored 0.
    int stored(const char* key) {
        engine::Prefs::unload();
        return engine::Prefs::getInt(key, -1);
    }
    // A tap on the dimmed background, away from the prompt's panel.
    void tapBackground() {
        // Press and release each get a frame of their own, so the scene sees a complete tap.
        app.backend().pointerDown({30, 30});
        app.step();
        app.backend().pointerUp({30, 30});
        app.step();
    }
    // Frames in which a prompt was open, from now until startup ends.
    int framesWithAPrompt(int maxFrames) {
        // The count is a side effect of the wait condition. Zero also comes back when startup
        // never ends, so callers assert startupDone() after it.
        int n = 0;
        app.stepUntil(
            [&] {
                // The stack is null outside the startup scene, and such frames are not counted.
                if (auto* p = prompts(app); p && p->HasActivePopup()) ++n;
                return startupDone();
            },
            maxFrames);
        return n;
    }

    consent_fixtures::ResetGuard guard;
    testing_support::TestApp app;
    // Must come after the guard, whose constructor clears the link opener and would otherwise
    // remove this recorder.
    consent_fixtures::OpenedLinks links;
};

TEST_F(FirstStart, APlayerReadsAcceptsTypesTheAgeAndTheGameGoesOn) {
    testing_support::Screenshot shot(app, 1080, 1920);
    app.loadScene("StartupScene");
    PrivacyPolicyPopupVC* privacy = waitForPrompt<PrivacyPolicyPopupVC>(app);
    ASSERT_NE(privacy, nullptr) << "the privacy prompt is shown on the first start";
    shot.saveIfAsked("consent_first_start_privacy");
    // The prompt is destroyed after it is accepted. The weak reference turns false then, where the
    // raw pointer would dangle.
    engine::WeakRef<PrivacyPolicyPopupVC> privacyRef(privacy);

    // Neither the back key nor the background lets the player past it.
    app.pressBack();
    // Twenty frames give a dismissal time to show itself before the prompt is checked.
    app.step(20);
    tapBackground();
    app.step(20);
    ASSERT_TRUE(privacyRef);
    EXPECT_FALSE(privacyRef->IsHiding());
    EXPECT_FALSE(startupDone());

    app.tap(privacyRef->policyButton->node());
    app.tap(privacyRef->termsButton->node());
    EXPECT_EQ(links.urls, (std::vector<std::string>{"https://www.example.com/letterbloom/privacy",
                                                    "https://www.example.com/letterbloom/terms"}));
    EXPECT_EQ(stored(AppPolicyManager::k_appPolicyAccepted), -1) << "reading the documents accepts nothing";

    app.tap(privacyRef->acceptButton->node());
    // Read before the age prompt is answered, which shows that the acceptance is saved by the tap
    // itself and not at the end of startup.
    EXPECT_EQ(stored(AppPolicyManager::k_appPolicyAccepted), 1);

    AgePopupVC* age = waitForPrompt<AgePopupVC>(app);
    ASSERT_NE(age, nullptr) << "the age prompt follows";
    shot.saveIfAsked("consent_first_start_age");
    EXPECT_FALSE(privacyRef) << "the privacy prompt has gone";
    engine::WeakRef<AgePopupVC> ageRef(age);
    app.pressBack();
    app.step(20);
    ASSERT_TRUE(ageRef);
    EXPECT_FALSE(startupDone());

    // Digits are appended in the order of the taps: 1 and then 7 make "17".
    app.tap("Canvas/Popups/AgePopup/Body/Key1");
    app.tap("Canvas/Popups/AgePopup/Body/Key7");
    EXPECT_EQ(ageRef->ageFieldLabel->text(), "17");
    app.tap("Canvas/Popups/AgePopup/Body/OkButton");
    ASSERT_TRUE(app.stepUntil(startupDone, 300));

    EXPECT_EQ(stored(AppPolicyManager::k_userAge), 17);
    EXPECT_EQ(stored(AppPolicyManager::k_hasTargetedAdsConsent), 1) << "the age prompt gives targeted-ads consent";
    EXPECT_EQ(AppPolicyManager::Instance().Age(), 17);
    EXPECT_FALSE(AppPolicyManager::Instance().UserIsChild());
    // Startup reports itself done before the next scene has to be up, so the scene change gets its
    // own wait of up to 120 frames.
    EXPECT_TRUE(app.stepUntil([this] { return app.world().sceneName() == "MainMenuScene"; }, 120)) << "the game goes on to the pack list";
}

TEST_F(FirstStart, AReturningPlayerSeesNoPrompt) {
    // Stored before the scene loads, because startup decides from the saved answers which prompts
    // to open.
    consent_fixtures::storeAnswers(35);
    app.loadScene("StartupScene");
    EXPECT_EQ(framesWithAPrompt(600), 0);
    ASSERT_TRUE(startupDone());
    EXPECT_EQ(AppPolicyManager::Instance().Age(), 35);
}

TEST_F(FirstStart, OnlyTheAnswerStillOwedIsAskedFor) {
    // Only the policy answer is stored. The missing ads consent asks for no prompt of its own,
    // since the age prompt gives it.
    game::PlayerPrefsHelper::SetBool(AppPolicyManager::k_appPolicyAccepted, true);
    engine::Prefs::save();
    engine::Prefs::unload();
    app.loadScene("StartupScene");
    AgePopupVC* age = waitForPrompt<AgePopupVC>(app);
    ASSERT_NE(age, nullptr);
    // The age prompt is in front by now; this makes sure that no privacy prompt waits underneath
    // it.
    EXPECT_EQ(prompts(app)->GetCurrentPopupVC<PrivacyPolicyPopupVC>(), nullptr);
    app.tap("Canvas/Popups/AgePopup/Body/Key9");
    app.tap("Canvas/Popups/AgePopup/Body/OkButton");
    ASSERT_TRUE(app.stepUntil(startupDone, 300));
    // One digit is a complete answer, and 9 is below the limit of fourteen, so the player counts
    // as a child.
    EXPECT_EQ(stored(AppPolicyManager::k_userAge), 9);
    EXPECT_TRUE(AppPolicyManager::Instance().UserIsChild());
}

TEST_F(FirstStart, WithThePromptsOffNothingIsAskedOrRecorded) {
    // Overrides what the fixture's constructor switched on; the guard still restores the value
    // from before both.
    AppPolicyManager::SetFirstStartPromptsEnabled(false);
    app.loadScene("StartupScene");
    EXPECT_EQ(framesWithAPrompt(600), 0);
    ASSERT_TRUE(startupDone());
    // A value of -1 means that the key is absent: skipping the prompts must not leave default
    // answers behind as if the player had given them.
    EXPECT_EQ(stored(AppPolicyManager::k_appPolicyAccepted), -1);
    EXPECT_EQ(stored(AppPolicyManager::k_userAge), -1);
}

} // namespace
