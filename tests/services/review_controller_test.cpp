// When the game asks for a review, played through the prompt's buttons.
#include "../monetization/MonetizationFixtures.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/BaseReviewController.h"
#include "services/NativeAppReviewPresenter.h"
#include "services/ReviewController.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using game::ReviewController;
using game::ReviewPopupVC;
using testing_support::TestApp;

namespace {

// Plays the review prompt through real popup buttons and records two things: the links handed to
// the opener and the answers given to callers. The game controller's tests go through attempt,
// which raises one eligible moment and runs enough frames for the prompt to appear, then tap,
// which presses a button and runs frames for it to close. The shared base controller is driven
// directly, with a clock and an app version the test moves by hand. Review state lives in stored
// preferences, so a fresh controller still sees what an earlier one saved.
struct ReviewControllerTest : ::testing::Test {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    game::PopupsController* popups = nullptr;
    std::vector<std::string> opened;
    // One entry for each callback that has run. A refused attempt adds false, while a shown prompt
    // adds its true only after it has closed.
    std::vector<bool> answers;
    int scenes = 0;

    void SetUp() override {
        monetization_fixtures::installSettings(app.world());
        popups = &monetization_fixtures::buildPopupScene(app.world());
        engine::LinkOpener::setOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        app.step();
    }
    // A game scene's controller (one per level played).
    ReviewController& newController() {
        // The running number gives each controller its own node name, Review0, Review1 and so on,
        // and a new controller stands for a new level.
        auto& c = app.world().sceneRoot().addChild("Review" + std::to_string(scenes++)).addComponent<ReviewController>();
        c.popupsController = popups;
        return c;
    }
    // One eligible moment in a fresh level: true when the prompt came up.
    bool attempt(int pack, int level, ReviewController* controller = nullptr) {
        // Passing a controller repeats the moment within the same level; without one, the attempt
        // counts as a new level.
        ReviewController& c = controller ? *controller : newController();
        c.TryShowReviewPopup(pack, level, [this](bool shown) { answers.push_back(shown); });
        app.step(30);
        return popups->GetCurrentPopupVC<ReviewPopupVC>() != nullptr;
    }
    void tap(const char* button) {
        app.tap(std::string("Canvas/Popups/ReviewPopup/Body/Buttons/") + button);
        app.step(20);
    }
};

TEST_F(ReviewControllerTest, TheFirstPromptComesAtLevelFourAndReviewingEndsThemForGood) {
    EXPECT_FALSE(attempt(1, 3));
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    ReviewController& level4 = newController();
    ASSERT_TRUE(attempt(1, 4, &level4));
    EXPECT_TRUE(level4.PopupStillOpen());
    EXPECT_EQ(answers.size(), 1u) << "answered when the prompt has gone";
    tap("RateButton");
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(level4.PopupStillOpen());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/letterbloom/ios"}));
    EXPECT_TRUE(game::PlayerPrefsHelper::GetBool(ReviewController::k_reviewPopupAlreadyShown, false));

    EXPECT_FALSE(attempt(1, 4, &level4)) << "once per level";
    // These 35 levels are more than the ten that a declined prompt waits, so the silence cannot be
    // just a countdown still running.
    for (int level = 5; level < 40; ++level) EXPECT_FALSE(attempt(2, level));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ReviewControllerTest, DecliningWaitsNineEligibleLevelsAndAsksAgainAtTheTenth) {
    ASSERT_TRUE(attempt(1, 4));
    // Only the buttons answer: the background and the back key leave the prompt up.
    app.tap("Canvas/Popups/ReviewPopup/Bg");
    app.pressBack();
    app.step(20);
    // The prompt must still be up here, or the tap on LaterButton below would have nothing to
    // press.
    ASSERT_NE(popups->GetCurrentPopupVC<ReviewPopupVC>(), nullptr);
    tap("LaterButton");
    // The answer tells whether a prompt was shown, not whether the player agreed to review, so
    // declining also gives true.
    EXPECT_EQ(answers.back(), true) << "a prompt was shown";
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(game::PlayerPrefsHelper::GetBool(ReviewController::k_reviewPopupAlreadyShown, false));

    // Declining stores a countdown of 10. Levels 5 to 13 are the nine silent attempts, and level
    // 14 is the tenth, which asks again.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(attempt(1, 5 + i)) << i;
    EXPECT_TRUE(attempt(1, 14));
}

TEST_F(ReviewControllerTest, ADamagedCountdownDoesNotSilenceThePromptForever) {
    for (int stored : {0, -7}) {
        // Written over whatever the previous round left, so the second round starts from -7 and
        // not from the 10 that its decline stored.
        engine::Prefs::setInt(ReviewController::k_counterForNextShowingReviewPopup, stored);
        // A count at or below zero prompts at the next eligible level. Level 1 is eligible here
        // because the pack is 3; in pack 1, level 3 was still too early.
        ASSERT_TRUE(attempt(3, 1)) << stored;
        tap("LaterButton");
        // Declining puts a full countdown back, so the damaged value does not survive the prompt.
        EXPECT_EQ(engine::Prefs::getInt(ReviewController::k_counterForNextShowingReviewPopup), 10);
    }
}

// The shared library's review controller: the store page after the first-presentation count,
// the derived prompt every reviewThresholdDays, nothing more within an answered major version.
struct CountingReviewController : game::BaseReviewController {
    int customPrompts = 0;
    // Only counts the call and opens no popup, so these tests press no buttons and call the button
    // handlers themselves.
    void ShowCustomReviewPopup() override { ++customPrompts; }
};

// Adds a clock and a version to the popup fixture. Controllers read both through callbacks, so
// changing the fields also affects a controller that already exists.
struct BaseReviewControllerTest : ReviewControllerTest {
    game::DateTime now{2027, 1, 2, 12, 0, 0};
    std::string version = "2.1.0";
    CountingReviewController& make(int firstPresentation, double days, std::string link = "https://www.example.com/rate") {
        auto& c = app.world().sceneRoot().addChild("BaseReview").addComponent<CountingReviewController>();
        // Setup takes the days before the first-presentation count, the reverse of make's own
        // order: make(3, 2.5) means the third try, then every two and a half days.
        c.Setup(popups, days, firstPresentation, std::move(link));
        c.nowSource = [this] { return now; };
        c.appVersionSource = [this] { return version; };
        return c;
    }
    // Carries whole days out of the hours: noon plus 12 hours is 24, which gives the next day at
    // hour 0. The month is never carried, so the steps of a test must stay within January; the
    // longest run here ends on the 27th.
    void laterBy(int hours) {
        int total = now.hour + hours;
        now.day += total / 24;
        now.hour = total % 24;
    }
};

TEST_F(BaseReviewControllerTest, StorePageOnTheThirdTryThenThePromptEveryFewDaysUntilAnswered) {
    auto& c = make(3, 2.5);
    EXPECT_FALSE(c.TryShowReviewPopup());
    EXPECT_FALSE(c.TryShowReviewPopup());
    EXPECT_TRUE(opened.empty());
    // Reaching the count opens the link itself and leaves customPrompts at zero; the derived
    // prompt takes over only after this.
    EXPECT_TRUE(c.TryShowReviewPopup()) << "the third try opens the store page";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/rate"}));

    // From now on the day count decides; it began at the first try.
    laterBy(48);
    EXPECT_FALSE(c.TryShowReviewPopup()) << "two days are not two and a half";
    laterBy(12);
    // 48 and 12 hours make exactly 2.5 days, so reaching the threshold is enough; it need not be
    // passed.
    EXPECT_TRUE(c.TryShowReviewPopup());
    EXPECT_EQ(c.customPrompts, 1);
    EXPECT_FALSE(c.TryShowReviewPopup()) << "the count starts again from the prompt";
    laterBy(60);
    EXPECT_TRUE(c.TryShowReviewPopup());
    EXPECT_EQ(c.customPrompts, 2);

    // "No thanks" holds for this major version; the next one asks again.
    c.NoThanksBtnTapped();
    // Ten days are far beyond the 2.5 day wait, so only the answered version can keep the next try
    // silent.
    laterBy(24 * 10);
    version = "2.9";
    EXPECT_FALSE(c.TryShowReviewPopup());
    version = "3.0";
    // Only the major number counts: after an answer under 2.1.0, version 2.9 stays quiet and 3.0
    // asks. No more time has to pass, as the ten days are already over.
    EXPECT_TRUE(c.TryShowReviewPopup());
    EXPECT_EQ(c.customPrompts, 3);
    // The later prompts left the link alone; it is opened again only by the review button below.
    EXPECT_EQ(opened.size(), 1u);

    c.ReviewBtnTapped();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(engine::Prefs::getString(game::BaseReviewController::c_reviewAskedAppVersion), "3.0");
    laterBy(24 * 10);
    EXPECT_FALSE(c.TryShowReviewPopup());
}

// Runs stored and current versions against each other. A stored major equal to or above the app's
// keeps quiet, while a lower, empty or unreadable one asks.
TEST_F(BaseReviewControllerTest, AnsweredVersionsAndLinksThatCannotOpen) {
    struct Case {
        const char* stored;
        const char* app;
        bool asks;
    } cases[] = {
        {"", "1.0", true},     {"1.9.3", "2.0", true}, {"2.0", "2.5", false},
        {"3.0", "2.0", false}, {"junk", "1.0", true},  // a damaged stored version asks again
    };
    for (const Case& k : cases) {
        engine::Prefs::setString(game::BaseReviewController::c_reviewAskedAppVersion, k.stored);
        // Clears the try count, and the next line the first-presentation flag, so each case starts
        // as a new player and the version alone decides.
        engine::Prefs::setInt(game::BaseReviewController::c_firstReviewShowTries, 0);
        game::PlayerPrefsHelper::SetBool(game::BaseReviewController::c_firstPresentationHappened, false);
        version = k.app;
        // With a count of one, the very first try is due, so one call shows the verdict.
        auto& c = make(1, 1);
        EXPECT_EQ(c.TryShowReviewPopup(), k.asks) << k.stored << " vs " << k.app;
        // Removes this case's controller before the next is made, so that controllers do not pile
        // up in the scene.
        c.node().destroy();
        app.step();
    }
    // The cases that asked have opened links; dropping them lets the checks below expect an empty
    // list.
    opened.clear();

    // No first presentation at all with a threshold of 0; a blank link opens nothing.
    engine::Prefs::setString(game::BaseReviewController::c_reviewAskedAppVersion, "");
    auto& c = make(0, 1, "   ");
    EXPECT_FALSE(c.TryShowReviewPopup());
    c.ShowNativeReviewPopupOrOpenReviewLink(false, true);
    EXPECT_TRUE(opened.empty());

    game::NativeAppReviewPresenter presenter("https://www.example.com/rate");
    EXPECT_FALSE(presenter.OpenStoreLinkNow(false));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(game::NativeAppReviewPresenter::CanPresentNativePopupForCurrentAppVersion(false));
    // The native popup is held back only while the stored version equals the running one. Storing
    // the current version blocks it, and storing a different one allows it again.
    game::NativeAppReviewPresenter::SetNativePopupPresentedVersion(game::SettingsManager::ApplicationVersion());
    EXPECT_FALSE(game::NativeAppReviewPresenter::CanPresentNativePopupForCurrentAppVersion(true));
    game::NativeAppReviewPresenter::SetNativePopupPresentedVersion("0.0.1-old");
    EXPECT_TRUE(game::NativeAppReviewPresenter::CanPresentNativePopupForCurrentAppVersion(true));
}

} // namespace
