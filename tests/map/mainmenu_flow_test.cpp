/*
 * Runs the main menu inside a started game and checks what it shows and where each touch leads.
 * Most tests start the game first, because the managers they write to exist from then on, then
 * store pack states or settings, and open the menu last so that it is built from what was stored.
 * Touches and the back key go in through the test app, which is stepped so the list, popups and
 * scenes can react. Results are read from the menu's nodes, the scene manager's static state, the
 * preferences, the log, and a fake or local game service.
 */
#include "mainmenu_fixture.h"

#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "core/SceneParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/render/Addressables.h"
#include "map/PackProgressVC.h"
#include "progress/PlayerData.h"
#include "services/GameServicesManagerWrapper.h"
#include "services/ISocialService.h"
#include "services/LocalGameService.h"
#include "services/ServicesConfig.h"
#include "settings/LocalizedText.h"
#include "ui/MessagePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInPopupVC.h"

using namespace mainmenu_testing;
using game::GameScenesManager;
using game::SceneType;

namespace {

// What a pack button shows, held as one value, so that one comparison covers it all and a failure
// prints every flag at once.
struct Shown {
    bool tappable, name, play, lock, completed;
    bool operator==(const Shown&) const = default;
};
// The test framework finds this operator by the argument's type and uses it to print a mismatch
// with named flags.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "{tappable " << s.tappable << ", name " << s.name << ", play " << s.play << ", lock " << s.lock
             << ", completed " << s.completed << "}";
}

Shown shown(game::PackBtnVC& b) {
    // The order must match the members of Shown: the braces fill them by position, and as all are
    // bool, a swapped pair would still compile.
    return {b.btn->interactable, b.packNameLabel->node().activeSelf(), b.playBtnImg->activeSelf(), b.lockState->activeSelf(),
            b.completedState->activeSelf()};
}

// A social service that records what it is asked.
class FakeSocial : public game::ISocialService {
public:
    // Decides both the current state and the result of a sign-in attempt, so a test sets it before
    // the call that asks.
    bool authenticated = false;
    int leaderboards = 0, achievements = 0, authenticates = 0;
    bool Authenticated() const override { return authenticated; }
    void Setup() override {}
    // Answers inside the call, with no frame in between. The callback is tested first because
    // calling an empty std::function throws.
    void Authenticate(std::function<void(bool)> callback) override {
        ++authenticates;
        if (callback) callback(authenticated);
    }
    void ShowLeaderboardUI() override { ++leaderboards; }
    void ShowAchievementsUI() override { ++achievements; }
    void ReportScore(std::int64_t, const std::string&) override {}
    void ReportProgress(const std::string&, double) override {}
};

// Puts the recording service in place of the one the game services manager installed (owned
// by the service slot for the rest of the test's process).
FakeSocial& installSocial() {
    auto social = std::make_unique<FakeSocial>();
    // The reference is taken before the move, which leaves the local pointer null. It stays usable
    // for as long as the service slot keeps this object.
    FakeSocial& fake = *social;
    game::ISocialService::Install(std::move(social));
    return fake;
}

} // namespace

TEST_F(MainMenuFixture, EachPackShowsItsStateAndTheDebugSwitchesOverrideIt) {
    startGame();
    storePackStates({{1, PackState::Completed}, {2, PackState::Opened}, {3, PackState::Closed}});
    // Read in the order tappable, name, play, lock, completed: an opened pack can be tapped and
    // shows its name and the play marker, a closed one shows the lock alone.
    const Shown completed{true, true, false, false, true}, opened{true, true, true, false, false},
        closed{false, false, false, true, false};
    struct Case {
        const char* what;
        game::DebugConfig debug;
        Shown pack1, pack2, pack3;
    };
    game::DebugConfig allOpen;
    allOpen.setAllPacksIsOpened = true;
    game::DebugConfig twoDone;
    twoDone.setPackIsCompleted = 2;
    const std::vector<Case> cases = {
        {"stored states", {}, completed, opened, closed},
        // Every pack can be played; a stored completion still shows, with no play marker.
        {"all packs opened", allOpen, completed, opened, opened},
        {"pack 2 completed", twoDone, completed, completed, closed},
    };
    for (const Case& c : cases) {
        // Each case sets a complete debug configuration and then loads the menu again, so no
        // switch or button state is carried over from the case before.
        setDebug(c.debug);
        openMenu();
        EXPECT_EQ(shown(pack(1)), c.pack1) << c.what;
        EXPECT_EQ(shown(pack(2)), c.pack2) << c.what;
        EXPECT_EQ(shown(pack(3)), c.pack3) << c.what;
        EXPECT_EQ(pack(2).packNameLabel->text(), game::LocalizedText::T("kPackName_2"));
    }
}

TEST_F(MainMenuFixture, ALockedPackDoesNotOpenAndAnOpenOneOpensItsMapOnce) {
    startGame();
    // Pack 3 is closed and yet stored as the last played one, so the list opens on a locked pack
    // and the first tap needs no drag.
    storePackStates({{2, PackState::Opened}, {3, PackState::Closed}}, 3);
    openMenu();
    ASSERT_EQ(packNumberAtSnapPoint(), 3) << "the list shows the last played pack";
    app.tap(*packAtSnapPoint());
    app.step(60);
    EXPECT_FALSE(game::SceneParameterSlots::map.has_value());
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::MainMenuScene);

    // A positive distance moves the finger to the right, here from x 190 to 890, which brings the
    // previous pack to the snap point.
    dragAndHold(700);
    ASSERT_EQ(packNumberAtSnapPoint(), 2);
    engine::Log::Capture log;
    // Both taps go to this same node, whatever the list would report as its snapped cell by then.
    engine::Node& card = *packAtSnapPoint();
    app.tap(card);
    ASSERT_TRUE(game::SceneParameterSlots::map.has_value());
    EXPECT_EQ(game::SceneParameterSlots::map->packNumber, 2);
    EXPECT_FALSE(game::SceneParameterSlots::map->autoLoadFirstLevel);
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::MapScene);
    app.tap(card);  // a second tap while the scene fades out changes nothing
    // The capture began before the first tap, so one line for two taps shows that the second did
    // not open the map again.
    EXPECT_EQ(log.countContaining("Open the map of pack"), 1);
    EXPECT_EQ(GameScenesManager::prevScene, SceneType::MainMenuScene);
}

TEST_F(MainMenuFixture, TheProgressPanelFollowsTheSnappedPack) {
    startGame();
    storePackStates({{1, PackState::Completed}, {2, PackState::Opened}, {3, PackState::Closed}}, 2);
    // Every word of pack 2's first level found.
    auto content = data().GameData();
    game::LevelProgressDataProvider levels;
    auto record = levels.LoadData(*content->GetLevelData(2, 1));
    // The record is saved before the menu opens, so the panel's count has to come from stored
    // progress.
    record->SetOnAllWords(true);
    ASSERT_TRUE(levels.SaveData());
    // The panel counts words over the whole pack. If the first level had 6 words and the pack 60,
    // the label would give 6 of 60 and the bar's x scale would be 0.1.
    int found = static_cast<int>(content->GetLevelData(2, 1)->Words().size());
    int all = 0;
    for (auto& [number, level] : content->GetLevelDatas(2)) all += static_cast<int>(level->Words().size());

    game::MainSC& menu = openMenu();
    game::PackProgressVC& panel = *menu.packProgressVC.get();
    ASSERT_TRUE(progressShown());
    EXPECT_EQ(panel.guessedWordsCountLabel->text(),
              std::to_string(found) + " " + game::LocalizedText::T("kOf") + " " + std::to_string(all));
    // The cast comes before the division; two ints would divide to 0 for an unfinished pack.
    EXPECT_NEAR(panel.progressState->rectValue().localScale.x, static_cast<float>(found) / all, 1e-5);
    EXPECT_EQ(panel.rewardCountLabel->text(), "+" + std::to_string(data().GetPackConfigData(2).RewardCount()));
    EXPECT_TRUE(panel.rewardCountLabel->node().parent()->activeSelf());

    // Hidden while the list moves, back for the pack it stops at.
    app.backend().pointerDown({540, 900});
    app.step();
    // The drag is written out here instead of using dragAndHold, because the panel must be checked
    // while the finger is still down. Ten steps of 60 take it from x 540 to 1140.
    for (int i = 1; i <= 10; ++i) {
        app.backend().pointerMove({540.0f + 60 * i, 900});
        app.step();
    }
    EXPECT_FALSE(progressShown());
    // Holding still before lifting leaves no speed for a fling, so the list settles by the
    // distance dragged.
    app.step(30);
    app.backend().pointerUp({1140, 900});
    app.step(60);
    ASSERT_EQ(packNumberAtSnapPoint(), 1);
    EXPECT_TRUE(progressShown());
    EXPECT_FALSE(panel.rewardCountLabel->node().parent()->activeSelf()) << "a completed pack has given its reward";

    // The finger goes from x 1290 to -210, far enough to pass pack 2 and stop at pack 3.
    dragAndHold(-1500);
    ASSERT_EQ(packNumberAtSnapPoint(), 3);
    EXPECT_FALSE(progressShown()) << "a closed pack shows no progress";
}

TEST_F(MainMenuFixture, AMissingPackConfigurationLeavesOutItsCellAndAMissingPictureIsReplaced) {
    startGame();
    // A plain auto makes a copy, so the edits below reach the game when SetConfiguration hands the
    // whole dictionary back.
    auto packs = data().GameConfigDataDictionary();
    auto& en = packs.at(data().CurrentLanguage());
    en.packConfigDataDict.erase(2);
    en.packConfigDataDict.at(3).iconImgAddress = "packs/no_such_picture";
    data().SetConfiguration(packs, data().PlayerConfig());
    storePackStates({{3, PackState::Opened}}, 3);

    engine::Log::Capture log;
    openMenu();
    EXPECT_EQ(list().CellsCount(), data().GetPacksCount() - 1);
    EXPECT_EQ(sc()->PackBtnForPack(2), nullptr);
    // Pack 1 has index 0 and pack 3 follows at 1, where it would be 2 with no gap. A cell's index
    // therefore can't be worked out from its pack number.
    EXPECT_EQ(list().IndexOfCell(&pack(3).node()), 1) << "the later packs move up";
    EXPECT_EQ(packNumberAtSnapPoint(), 3) << "the last played pack, not the one at its old position";
    EXPECT_TRUE(pack(3).IsInitialized());
    EXPECT_EQ(pack(3).bgImage->sprite, pack(3).placeholderImgAddress);
    EXPECT_TRUE(log.contains("No pack configuration for pack 2"));
    EXPECT_TRUE(log.contains("picture 'packs/no_such_picture' did not load"));
    EXPECT_TRUE(progressShown()) << "the panel shows the pack at the snap point";
}

TEST_F(MainMenuFixture, ScoreAndDragThresholdComeFromTheRecords) {
    startGame();
    auto* settings = game::SettingsManager::Instance();
    game::AppConfigData config = settings->AppConfigData();
    config.appCommonConfigData.scrollRectDragBeginTreeshold = 25;
    // Both records are set together, so the current debug configuration is passed back to keep it
    // unchanged.
    settings->SetConfiguration(config, settings->DebugConfig());
    // ModifyScores changes the score by an amount, so the label check for 1234 relies on the
    // test's player starting at zero.
    data().PlayerData().ModifyScores(1234);
    storePackStates({{4, PackState::Opened}}, 4);
    game::MainSC& menu = openMenu();
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 25);
    EXPECT_EQ(menu.scoresLabel->text(), "1234");
    EXPECT_EQ(packNumberAtSnapPoint(), 4);
    app.tap("Canvas/Safe/Column/TopBar/SettingsBtn");
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::SettingsScene);
}

TEST_F(MainMenuFixture, WithGameServicesOffTheirButtonsAreOffButTheHandlersStillRun) {
    startGame();
    FakeSocial& fake = installSocial();
    game::MainSC& menu = openMenu();
    EXPECT_FALSE(menu.leaderBtn->interactable);
    EXPECT_FALSE(app.find("Canvas/Safe/Column/GameServices")->activeSelf());
    engine::Log::Capture log;
    // The handlers are called directly, since a button that is off can't be relied on to pass a
    // tap on.
    menu.AchievementsBtnTouched();
    menu.LeaderboardBtnTouched();
    app.step(30);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    // The counters can only grow, so a sum of zero means that each of them is zero.
    EXPECT_EQ(fake.leaderboards + fake.achievements + fake.authenticates, 0) << "the switch holds every call back";
    EXPECT_EQ(menu.popupsController->GetCurrentPopupVC<game::SignInPopupVC>(), nullptr);
}

TEST_F(MainMenuFixture, WithGameServicesOnTheButtonsOpenTheViewsOrTheSignIn) {
    startGame();
    FakeSocial& fake = installSocial();
    auto* settings = game::SettingsManager::Instance();
    game::AppConfigData config = settings->AppConfigData();
    config.appCommonConfigData.enableGameServicesLoginLeaderboardsAchievementsAndUIElements = true;
    settings->SetConfiguration(config, settings->DebugConfig());
    engine::Prefs::setInt("qpz_signInPopupShown", 1);  // the first-start offer was made before

    game::MainSC& menu = openMenu();
    EXPECT_TRUE(menu.leaderBtn->interactable);
    ASSERT_TRUE(app.find("Canvas/Safe/Column/GameServices")->activeSelf());
    EXPECT_EQ(menu.popupsController->GetCurrentPopupVC<game::SignInPopupVC>(), nullptr) << "offered once only";

    app.tap("Canvas/Safe/Column/GameServices/LeaderboardBtn");
    EXPECT_NE(menu.popupsController->GetCurrentPopupVC<game::SignInPopupVC>(), nullptr)
        << "signed out: the sign-in popup instead";
    EXPECT_EQ(fake.leaderboards, 0);
    // Clears the popup and allows 60 frames for it to go, so that the next taps meet the buttons
    // beneath it.
    menu.popupsController->HideAllPopups();
    app.step(60);

    // The flag has to be set before LogIn, because the fake answers with the value it holds when
    // asked.
    fake.authenticated = true;
    game::GameServicesManagerWrapper::LogIn({});
    app.step(20);
    ASSERT_TRUE(game::GameServicesManagerWrapper::IsLoggedIn());
    app.tap("Canvas/Safe/Column/GameServices/LeaderboardBtn");
    app.tap("Canvas/Safe/Column/GameServices/AchievementsBtn");
    EXPECT_EQ(fake.leaderboards, 1);
    EXPECT_EQ(fake.achievements, 1);
}

TEST_F(MainMenuFixture, TheBackKeyQuitsOnlyWhenNoPopupIsOpen) {
    startGame();
    game::MainSC& menu = openMenu();
    int quits = 0;
    // The connection ends with this scope. The counter is declared before it and so outlives it,
    // which the lambda's reference needs.
    engine::ScopedConnection c = game::MainSC::ApplicationQuitRequested().connect([&] { ++quits; });
    game::PopupsController& popups = *menu.popupsController.get();
    auto* message = popups.Create<game::MessagePopupVC>();
    ASSERT_NE(message, nullptr);
    message->Setup("", {"A message"}, {}, "", engine::TextAlign::Center)->Show();
    app.step(40);
    app.pressBack();
    app.step();
    EXPECT_EQ(quits, 0) << "the back key closes the popup first";
    // The popup takes some frames to close. Waiting until none is active makes sure the second
    // press meets the bare menu.
    ASSERT_TRUE(app.stepUntil([&] { return !popups.HasActivePopup(); }, 120));
    app.pressBack();
    app.step();
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenuFixture, StartedDirectlyItBringsTheManagersUpAndStays) {
    // The prompts are answered here because startGame, which does it for other tests, would also
    // load the startup scene that this test leaves out.
    if (game::IAppPolicy* policy = game::StartupServices::Instance().AppPolicy()) {
        policy->AcceptAppPolicy();
        policy->SetUserAge(30);
    }
    app.loadScene(game::kMainMenuSceneName);
    // Allows 900 frames where openMenu allows 600, as the managers start up within the same wait.
    ASSERT_TRUE(app.stepUntil([this] { return sc() && sc()->IsReady(); }, 900));
    app.step(30);
    EXPECT_EQ(app.world().sceneName(), game::kMainMenuSceneName) << "the startup does not move on";
    EXPECT_FALSE(app.world().sceneLoadPending());
    std::vector<engine::Node*> covers;
    for (auto& child : app.world().sceneRoot().children())
        if (child->name() == "StartupCanvas") covers.push_back(child.get());
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // cover.
    EXPECT_FALSE(covers.empty()) << "the startup's screen covered the menu";
    for (engine::Node* cover : covers) EXPECT_FALSE(cover->activeSelf()) << "the startup's screen is lifted";
    EXPECT_EQ(list().CellsCount(), data().GetPacksCount());
}

TEST_F(MainMenuFixture, LeavingTheSceneLeavesNoListenerOrPictureLoadBehind) {
    startGame();
    // An empty scene gives a baseline with no menu alive, for the listeners and picture loads to
    // return to.
    app.world().scenes().add("Empty", [](engine::Node&) {});
    app.loadScene("Empty");
    app.step(5);
    const std::size_t backListeners = game::DeviceEventsManager::HardwareBackBtnTappedEvent().listenerCount();
    const std::size_t loads = engine::Addressables::shared().liveHandles();
    openMenu();
    // Shows that the menu did add a listener; otherwise equal counts after leaving would say
    // nothing about clean-up.
    EXPECT_GT(game::DeviceEventsManager::HardwareBackBtnTappedEvent().listenerCount(), backListeners);
    app.loadScene("Empty");
    app.step(5);
    EXPECT_EQ(game::DeviceEventsManager::HardwareBackBtnTappedEvent().listenerCount(), backListeners);
    EXPECT_EQ(engine::Addressables::shared().liveHandles(), loads) << "every pack picture load is released";
}

namespace {

void enableGameServices() {
    // The settings manager is used without a null check, so this must run after startGame, and
    // before openMenu for the menu to be built with the switch on.
    auto* settings = game::SettingsManager::Instance();
    game::AppConfigData config = settings->AppConfigData();
    config.appCommonConfigData.enableGameServicesLoginLeaderboardsAchievementsAndUIElements = true;
    settings->SetConfiguration(config, settings->DebugConfig());
}

void setGameServiceOnline(bool online) {
    // Changes one field of a copy and sets the whole back, so the other services keep their
    // settings. The configuration is shared state that outlasts the scene.
    game::ServicesConfig c = game::ServicesConfig::Current();
    c.gameService.online = online;
    game::ServicesConfig::Set(c);
}

} // namespace

// A first start offers the sign-in once; with the local service offline the attempt fails and
// the popup stays to try again; signing in is recorded for the silent sign-in of later starts.
TEST_F(MainMenuFixture, TheFirstStartOffersTheSignInWhichCanFailAndBeRetried) {
    startGame();
    enableGameServices();
    setGameServiceOnline(false);
    // The local service takes the fake's place here so that the attempt's outcome follows the
    // online switch.
    game::ISocialService::Install(std::make_unique<game::LocalGameService>());
    game::MainSC& menu = openMenu();
    auto* popup = menu.popupsController->GetCurrentPopupVC<game::SignInPopupVC>();
    ASSERT_NE(popup, nullptr) << "offered at the first start";
    // The offer counts as made once the popup is up, before the player has answered it.
    EXPECT_EQ(engine::Prefs::getInt("qpz_signInPopupShown", 0), 1);
    // The popup may be destroyed once it hides; the weak reference then turns false instead of
    // dangling.
    engine::WeakRef<game::SignInPopupVC> p(popup);
    ASSERT_TRUE(app.stepUntil([&] { return p && !p->IsAnimating(); }, 120));

    app.tap(*p->node().findDeep("SignIn"));
    // Requires the popup to be alive as well, so if it vanished during the attempt the wait would
    // run out and fail the test.
    ASSERT_TRUE(app.stepUntil([&] { return p && p->CurrentState() != game::SignInPopupVC::State::SigningIn; }, 120));
    EXPECT_EQ(p->CurrentState(), game::SignInPopupVC::State::NetworkError) << "offline: the error, the popup stays";
    EXPECT_EQ(engine::Prefs::getInt("qpz_wasSignedIn", 0), 0);
    EXPECT_FALSE(game::GameServicesManagerWrapper::IsLoggedIn());

    setGameServiceOnline(true);
    app.tap(*p->node().findDeep("SignIn"));
    // A popup that is hiding and one that is already destroyed both count as gone, and the null
    // test comes first to protect the call.
    ASSERT_TRUE(app.stepUntil([&] { return !p || p->IsHiding(); }, 120)) << "signed in: the popup goes";
    EXPECT_TRUE(game::GameServicesManagerWrapper::IsLoggedIn());
    engine::Prefs::unload();  // what was saved
    EXPECT_EQ(engine::Prefs::getInt("qpz_wasSignedIn", 0), 1);
    // Drops the online switch set by this test, so that it does not reach later tests in the same
    // process.
    game::ServicesConfig::Reload();
}

TEST_F(MainMenuFixture, APlayerWhoSignedInBeforeIsSignedInSilently) {
    startGame();
    enableGameServices();
    engine::Prefs::setInt("qpz_wasSignedIn", 1);  // the offer itself was never recorded
    FakeSocial& fake = installSocial();
    // Set before the menu opens, since the silent sign-in asks the service without any tap from
    // the test.
    fake.authenticated = true;
    game::MainSC& menu = openMenu();
    app.step(30);
    EXPECT_EQ(fake.authenticates, 1);
    EXPECT_TRUE(game::GameServicesManagerWrapper::IsLoggedIn());
    // No popup appears even though the offer was not recorded: the earlier sign-in alone is enough
    // to hold it back.
    EXPECT_EQ(menu.popupsController->GetCurrentPopupVC<game::SignInPopupVC>(), nullptr);
}
