// The game-services layer: sign-in with its delay and its answers, cancelling, reports and
// screens that need a signed-in player, the configuration switch in front of everything, and
// the local service's own screens over a scene (the back key closes them, not the scene).
#include "consent_fixtures.h"
#include "settings/settings_screen_fixture.h"

#include "app/DeviceEventsManager.h"
#include "content/AppConfigData.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/SpriteRegistry.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesManagerWrapper.h"
#include "services/GameServicesScreenVC.h"
#include "services/ISocialService.h"
#include "services/LocalGameService.h"
#include "services/LocalSocialService.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

using game::GameServicesManager;
using game::GameServicesManagerWrapper;
using game::GameServicesScreenVC;

namespace {

// A platform service that answers when the test says so.
class FakeService final : public game::ISocialService {
public:
    // AtOnce calls back from inside Authenticate; Later parks the callback until the test calls
    // answerNow().
    enum class Answer { AtOnce, Later };
    Answer answer = Answer::AtOnce;
    bool success = true;
    // The service's own view of the player, separate from what the manager believes. The
    // cancelling test depends on the two being able to differ.
    bool authenticated = false;
    // Call counters. A score and an achievement report both add to `reports`.
    int setups = 0, leaderboards = 0, achievements = 0, reports = 0;
    // Holds one parked callback; a further Authenticate call in Later mode replaces it.
    std::function<void(bool)> pending;

    bool Authenticated() const override { return authenticated; }
    void Setup() override { ++setups; }
    void Authenticate(std::function<void(bool)> callback) override {
        if (answer == Answer::Later) {
            pending = std::move(callback);
            return;
        }
        respond(std::move(callback));
    }
    void answerNow() { respond(std::move(pending)); }
    void ShowLeaderboardUI() override { ++leaderboards; }
    void ShowAchievementsUI() override { ++achievements; }
    void ReportScore(std::int64_t, const std::string&) override { ++reports; }
    void ReportProgress(const std::string&, double) override { ++reports; }

private:
    void respond(std::function<void(bool)> cb) {
        // The state changes before the callback runs, so a callback that asks Authenticated() sees
        // the new answer. An empty callback is allowed.
        authenticated = success;
        if (cb) cb(success);
    }
};

class GameServices : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager has to exist before the fake is installed, because creating it installs the
        // local service, which would replace a fake put there earlier.
        manager = GameServicesManager::CreateObject(app.world().sceneRoot()).getComponent<GameServicesManager>();
        auto f = std::make_unique<FakeService>();
        // Install takes the ownership, so this plain pointer is good only while the fake stays
        // installed.
        fake = f.get();
        game::ISocialService::Install(std::move(f));  // over the local one the manager installed
    }
    // The common configuration's game-services switch, through a settings manager.
    void configSwitch(bool on) {
        // Everything but the switch keeps its default value. The wrapper consults this
        // configuration, while calls made directly on the manager are not stopped by it.
        auto* s = game::SettingsManager::CreateObject(app.world().sceneRoot()).getComponent<game::SettingsManager>();
        game::AppConfigData config;
        config.appCommonConfigData.enableGameServicesLoginLeaderboardsAchievementsAndUIElements = on;
        s->SetConfiguration(config, game::DebugConfig{});
    }
    // Adds one entry per answer, so the size of the vector shows how often the callback ran. The
    // vector is held by reference and must outlive the sign-in.
    std::function<void(bool)> record(std::vector<bool>& into) {
        return [&into](bool ok) { into.push_back(ok); };
    }

    consent_fixtures::ResetGuard guard;
    // Each step is 0.02 s of game time, so the sign-in delay of 0.1 s is five steps long.
    testing_support::TestApp app{0.02};
    GameServicesManager* manager = nullptr;
    FakeService* fake = nullptr;
};

TEST_F(GameServices, SignInWaitsATenthOfASecondAndAnswersEveryCallerOnce) {
    engine::Log::Capture log;
    std::vector<bool> first, second, third;
    manager->LogIn(record(first));
    manager->LogIn(record(second));  // while the first runs: joins it
    // One Setup for two callers: the second request is attached to the running sign-in and starts
    // none of its own.
    EXPECT_EQ(fake->setups, 1);
    app.step(3);  // 0.06 s of game time
    EXPECT_TRUE(first.empty()) << "not before 0.1 s";
    // Eight steps by now, 0.16 s in all, which is clearly past the delay without depending on the
    // exact frame of the answer.
    app.step(5);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_TRUE(manager->IsLoggedIn());
    // The result is logged per sign-in, not per caller, so two callers give one line.
    EXPECT_EQ(log.countContaining("Game services log in finished. Result: Success"), 1);

    // No frame is stepped before the check, so the answer has to come from inside the call.
    manager->LogIn(record(third));
    EXPECT_EQ(third, std::vector<bool>{true}) << "signed in: answered at once";
    EXPECT_EQ(fake->setups, 1);
}

TEST_F(GameServices, AFailedSignInIsReportedAndLeavesThePlayerSignedOut) {
    fake->success = false;
    engine::Log::Capture log;
    std::vector<bool> answers;
    manager->LogIn(record(answers));
    // Ten steps are 0.2 s, twice the delay.
    app.step(10);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_TRUE(log.contains("Game services log in finished. Result: Failure"));
}

TEST_F(GameServices, ACancelledSignInNeverAnswersAndALateAnswerIsIgnored) {
    fake->answer = FakeService::Answer::Later;
    std::vector<bool> answers;
    manager->LogIn(record(answers));
    // The delay has to run out first, so that the service has really been asked and holds a
    // callback that can arrive too late.
    app.step(10);
    ASSERT_TRUE(fake->pending) << "the service was asked";
    manager->CancelLogIn();
    EXPECT_FALSE(manager->LogInRunning());
    // The fake now counts the player as authenticated. IsLoggedIn() staying false therefore shows
    // that the manager keeps its own result and drops one that belongs to a cancelled sign-in.
    fake->answerNow();
    app.step(5);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(manager->IsLoggedIn()) << "the manager did not take the late answer";
}

TEST_F(GameServices, ReportsAndScreensWaitForASignedInPlayer) {
    // Nobody is signed in yet. Reports are not queued either: after the sign-in below, the count
    // reaches only the two sent later.
    manager->ReportScore(10, "board");
    manager->UnlockAchievement("wize");
    EXPECT_EQ(fake->reports, 0) << "dropped while signed out";

    manager->ShowLeaderboardsView();
    EXPECT_TRUE(manager->LogInRunning()) << "asking for the screen signs in";
    app.step(10);
    EXPECT_TRUE(manager->IsLoggedIn());
    EXPECT_EQ(fake->leaderboards, 0) << "and does not show the screen afterwards";

    manager->ReportScore(10, "board");
    manager->UnlockAchievement("wize");
    manager->ShowLeaderboardsView();
    manager->ShowAchievementsView();
    // One score and one achievement, both sent after the sign-in.
    EXPECT_EQ(fake->reports, 2);
    EXPECT_EQ(fake->leaderboards, 1);
    EXPECT_EQ(fake->achievements, 1);
}

TEST_F(GameServices, WithTheSwitchOffTheWrapperDoesNothingAndItsSignInNeverAnswers) {
    configSwitch(false);
    std::vector<bool> answers;
    GameServicesManagerWrapper::LogIn(record(answers));
    GameServicesManagerWrapper::ShowLeaderboardsView();
    // Twenty steps are 0.4 s, four times the delay, so a sign-in that had slipped through would
    // have answered by now.
    app.step(20);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(fake->setups, 0) << "no sign-in happened";
    // Signs in on the manager itself, past the switch. Only then do the refused wrapper calls
    // below prove anything: with a signed-out player the manager would have dropped them anyway.
    manager->LogIn(nullptr);
    app.step(10);
    ASSERT_TRUE(GameServicesManagerWrapper::IsLoggedIn()) << "IsLoggedIn is not behind the switch";
    GameServicesManagerWrapper::ReportScore(5, "board");
    GameServicesManagerWrapper::UnlockAchievement("wize");
    GameServicesManagerWrapper::ShowAchievementsView();
    EXPECT_EQ(fake->reports, 0);
    EXPECT_EQ(fake->achievements, 0);
}

TEST_F(GameServices, WithTheSwitchOnTheWrapperPassesThroughAndAMissingManagerAnswersFalse) {
    configSwitch(true);
    std::vector<bool> answers;
    GameServicesManagerWrapper::LogIn(record(answers));
    app.step(10);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Progress below 100 is passed on as well; the fake counts it as one report.
    GameServicesManagerWrapper::ReportAchievementProgress("wize", 50);
    EXPECT_EQ(fake->reports, 1);

    // The step lets the destruction finish, so that the wrapper finds no manager. `manager` must
    // not be used from here on.
    manager->node().destroy();
    app.step();
    // Started after the manager has gone, so the single error counted below belongs to the
    // wrapper's call.
    engine::Log::Capture log;
    answers.clear();
    GameServicesManagerWrapper::LogIn(record(answers));
    // Checked without stepping a frame: with no manager there is no delay, and the callback runs
    // inside LogIn.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a waiting sign-in popup gets an answer";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

// The local service's screens over the settings scene, as a player opens them.
class LocalServiceScreens : public settings_screen_testing::SettingsScreenTest {
protected:
    // Leaves a signed-in player with one score, two unlocked achievements and one at 40 percent.
    // It returns void because the ASSERT macros of GoogleTest need that.
    void signInAndPlay() {
        openSettings();
        ASSERT_NE(GameServicesManager::Instance(), nullptr) << "the startup creates the manager";
        GameServicesManager& m = *GameServicesManager::Instance();
        m.LogIn(nullptr);
        // This scene runs at the settings fixture's own pace, so the sign-in is waited for and not
        // counted in steps.
        ASSERT_TRUE(app.stepUntil([&m] { return m.IsLoggedIn(); }, 30));
        m.ReportScore(12450, game::LocalGameService::kMainLeaderboardId);
        m.UnlockAchievement("letterbloom.wize");
        m.UnlockAchievement("letterbloom.telepath");
        m.ReportAchievementProgress("letterbloom.stubborn", 40);
    }
    // Null while no such screen is open. Ask again after stepping frames, since closing destroys
    // the screen.
    GameServicesScreenVC* screen() { return popups().GetCurrentPopupVC<GameServicesScreenVC>(); }
};

TEST_F(LocalServiceScreens, TheScoreAndTheUnlockedAchievementsAreStoredAndShown) {
    signInAndPlay();
    // Reads the service's file itself, which proves that the results were written out and are not
    // just held in memory.
    auto text = engine::Files::readText(game::LocalSocialService::FilePath());
    ASSERT_TRUE(text);
    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored["leaderboards"][game::LocalGameService::kMainLeaderboardId], 12450);
    // Unlocking is stored as progress of 100, the same scale on which the stubborn achievement
    // stands at 40.
    EXPECT_EQ(stored["achievements"]["letterbloom.wize"], 100);

    GameServicesManager::Instance()->ShowLeaderboardsView();
    ASSERT_TRUE(app.stepUntil([this] { return screen() && !screen()->IsAnimating(); }, 60));
    EXPECT_EQ(screen()->CurrentScreen(), GameServicesScreenVC::Screen::Leaderboard);
    EXPECT_EQ(screen()->ShownScore(), std::optional<std::int64_t>(12450));
    engine::Node* score = screen()->body->find("PlayerRow/Score");
    ASSERT_NE(score, nullptr);
    // The score is shown with its thousands set apart, so 12450 becomes "12 450".
    EXPECT_EQ(score->getComponent<engine::Label>()->text(), "12 450");

    // The back key closes the service's screen and does not reach the settings scene.
    app.pressBack();
    // Forty frames leave time for the closing animation, after which the popup is gone.
    app.step(40);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(app.world().sceneName(), "SettingsScene");

    GameServicesManager::Instance()->ShowAchievementsView();
    ASSERT_TRUE(app.stepUntil([this] { return screen() && !screen()->IsAnimating(); }, 60));
    // Refers to data of the open screen, so it has to be used before the OK button closes it.
    const auto& rows = screen()->ShownAchievements();
    // Locked achievements are listed too: two are unlocked, and the other three only have their
    // rows.
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> unlocked;
    for (auto& r : rows)
        if (r.unlocked) unlocked.push_back(r.id);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"letterbloom.wize", "letterbloom.telepath"}))
        << "progress below 100 is not unlocked";
    EXPECT_EQ(rows[0].name, "Wise One");
    app.tap(screen()->body->find("OkButton")->path());
    app.step(40);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(GameServices, ASceneWithoutAPopupStackGetsAnOverlayThatTheBackKeyCloses) {
    // The bare test world is given a device-events manager because the back key is pressed below.
    app.world().sceneRoot().addChild("DeviceEvents").addComponent<game::DeviceEventsManager>();
    // Replaces the fixture's fake, so `fake` is not to be used in the rest of this test.
    game::ISocialService::Install(std::make_unique<game::LocalGameService>());
    // An empty score makes the screen show its "Empty" row in place of a number.
    GameServicesScreenVC* s = GameServicesScreenVC::OpenLeaderboard(std::nullopt);
    ASSERT_NE(s, nullptr);
    // The screen is destroyed once it has closed, and the wait below watches for this reference to
    // turn false.
    engine::WeakRef<GameServicesScreenVC> ref(s);
    EXPECT_NE(app.find("GameServicesOverlay"), nullptr);
    EXPECT_NE(s->body->find("PlayerRow/Empty"), nullptr) << "no score yet is said so";
    app.step(40);
    app.pressBack();
    EXPECT_TRUE(app.stepUntil([&] { return !ref; }, 60));
}

// What a player sees of the service's screens, in the four languages.
class ServiceScreenPictures : public LocalServiceScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(ServiceScreenPictures, LeaderboardAndAchievementsDrawLocalised) {
    const std::string language = GetParam();
    // Saved and unloaded before the scene is opened, so that startup picks the language up like
    // one chosen on an earlier run.
    engine::Prefs::setString("QPZ_savedLanguage", language);
    engine::Prefs::save();
    engine::Prefs::unload();
    testing_support::Screenshot shot(app, 1080, 1920);
    // Started before the settings scene opens, so that errors from startup count as well as those
    // from the two screens.
    engine::Log::Capture log;
    signInAndPlay();
    for (int which = 0; which < 2; ++which) {
        if (which == 0) GameServicesManager::Instance()->ShowLeaderboardsView();
        else GameServicesManager::Instance()->ShowAchievementsView();
        ASSERT_TRUE(app.stepUntil([this] { return screen() && !screen()->IsAnimating(); }, 60));
        app.step(10);
        std::vector<engine::Label*> labels;
        screen()->node().getComponentsInChildren(labels);
        // Looks for keys shown in place of their texts: a lookup without a translation returns the
        // key, and keys start with "k" and a capital. "kOf" would fail here, while a word such as
        // "kilo" passes. The length test keeps the second character readable.
        for (engine::Label* l : labels)
            EXPECT_FALSE(l->text().size() > 1 && l->text()[0] == 'k' && l->text()[1] >= 'A' && l->text()[1] <= 'Z')
                << l->node().path() << ": " << l->text();
        shot.take();
        shot.saveIfAsked(std::string(which == 0 ? "game_services_leaderboard_" : "game_services_achievements_") +
                         language);
        // Destroys the screen without waiting for a closing animation, so that the next one opens
        // on an empty stack.
        screen()->DestroyPopup();
        app.step(2);
    }
    // An empty tag means that the sprite sheet is not packed in this build. Only then are errors
    // starting with "Sprite not found: " let through; any other error fails the test in both
    // cases.
    bool packed = !engine::SpriteRegistry::shared().tagOf("settings/medal").empty();
    for (const std::string& e : log.texts(engine::LogLevel::Error))
        if (packed || e.rfind("Sprite not found: ", 0) != 0) ADD_FAILURE() << e;
}

// Each id becomes a run of its own. It has to be one that the localisation manager accepts as a
// saved language.
INSTANTIATE_TEST_SUITE_P(Languages, ServiceScreenPictures, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
