// When the game asks for a review, played through the prompt's buttons.
#include "../monetization/MonetizationFixtures.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/ReviewController.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using game::ReviewController;
using game::ReviewPopupVC;
using testing_support::TestApp;

namespace {

// Plays review moments the way levels produce them, usually with a new controller for each, while
// the countdown and the "already shown" flag carry over in the preferences.
struct ReviewControllerTest : ::testing::Test {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    game::PopupsController* popups = nullptr;
    std::vector<std::string> opened;
    // One entry per answered attempt, in order: false when no prompt was shown, true when one was.
    std::vector<bool> answers;
    // Numbers the controller nodes, "Review0", "Review1" and so on, so that each has its own name.
    int scenes = 0;

    void SetUp() override {
        monetization_fixtures::installSettings(app.world());
        popups = &monetization_fixtures::buildPopupScene(app.world());
        // Records the store link without opening it, and reports success to the caller.
        engine::LinkOpener::setOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        app.step();
    }
    // A game scene's controller (one per level played).
    ReviewController& newController() {
        auto& c = app.world().sceneRoot().addChild("Review" + std::to_string(scenes++)).addComponent<ReviewController>();
        // The controller gets its popup stack by hand here, before the first attempt uses it.
        c.popupsController = popups;
        return c;
    }
    // One eligible moment in a fresh level: true when the prompt came up.
    bool attempt(int pack, int level, ReviewController* controller = nullptr) {
        // Passing a controller repeats a moment in the same level; leaving it out stands for a
        // newly started one.
        ReviewController& c = controller ? *controller : newController();
        c.TryShowReviewPopup(pack, level, [this](bool shown) { answers.push_back(shown); });
        // Thirty frames let the prompt come up. While it is open the callback has not run yet.
        app.step(30);
        return popups->GetCurrentPopupVC<ReviewPopupVC>() != nullptr;
    }
    void tap(const char* button) {
        app.tap(std::string("Canvas/Popups/ReviewPopup/Body/Buttons/") + button);
        // The frames let the prompt close, which is when the attempt is answered.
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
    // These 35 levels are far more than the ten after which a declined prompt returns, so it is
    // the stored flag that keeps the prompt away.
    for (int level = 5; level < 40; ++level) EXPECT_FALSE(attempt(2, level));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ReviewControllerTest, DecliningWaitsNineEligibleLevelsAndAsksAgainAtTheTenth) {
    ASSERT_TRUE(attempt(1, 4));
    // Only the buttons answer: the background and the back key leave the prompt up.
    app.tap("Canvas/Popups/ReviewPopup/Bg");
    app.pressBack();
    app.step(20);
    ASSERT_NE(popups->GetCurrentPopupVC<ReviewPopupVC>(), nullptr);
    tap("LaterButton");
    EXPECT_EQ(answers.back(), true) << "a prompt was shown";
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(game::PlayerPrefsHelper::GetBool(ReviewController::k_reviewPopupAlreadyShown, false));

    // Levels 5 to 13 use up nine attempts of the countdown, and level 14 is the tenth.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(attempt(1, 5 + i)) << i;
    EXPECT_TRUE(attempt(1, 14));
}

TEST_F(ReviewControllerTest, ADamagedCountdownDoesNotSilenceThePromptForever) {
    // Both values would never count down to a prompt by themselves. Each has to lead to a prompt
    // at once, and declining it sets the countdown to 10 again.
    for (int stored : {0, -7}) {
        engine::Prefs::setInt(ReviewController::k_counterForNextShowingReviewPopup, stored);
        // Level 1 is accepted here, so the wait for level four does not hold in this later pack.
        ASSERT_TRUE(attempt(3, 1)) << stored;
        tap("LaterButton");
        EXPECT_EQ(engine::Prefs::getInt(ReviewController::k_counterForNextShowingReviewPopup), 10);
    }
}

} // namespace
