// Levels played headless as a player plays them: from the startup scene, with taps and keys.
#include "play/GameFlowFixture.h"

#include "engine/core/Log.h"
#include "app/DeviceEventsManager.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/NetworkReachability.h"
#include "mascot/InfoMonsterPopup.h"
#include "monetization/NoInternetPopupVC.h"
#include "monetization/StorePopupVC.h"
#include "mascot/MonsterBtnVC.h"
#include "play/GameScene.h"
#include "play/StarsController.h"
#include "services/AnalyticsManager.h"
#include "settings/LocalizationManager.h"
#include "support/RecordingAnalyticsSender.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PausePopupVC.h"

#include "engine/node/Label.h"
#include "engine/render/SpriteRegistry.h"
#include "settings/LocalizedText.h"

#include <algorithm>

using namespace play_test;

namespace {

std::string bubbleText(game::PopupsController& monsterPopups) {
    auto* p = monsterPopups.GetCurrentPopupVC<game::InfoMonsterPopup>();
    return p && p->messageLabel ? p->messageLabel->text() : std::string();
}

} // namespace

// A pack's background is its theme's single picture in the screen's class, decoded off the main
// thread while the fader is closed, and it follows a live resize across a class boundary, back
// down to the small copy.
TEST_F(GameFlowTest, APacksBackgroundFollowsTheScreensClassThroughALiveResize) {
    stored.playedUpTo(4, 1);
    app.backend().setScreenSize({540, 960});
    startGame();
    struct Case {
        float w, h;
        const char* address;
    };
    const Case cases[] = {
        {540, 960, "res:HD/game_theme_4"},
        {1080, 1920, "res:SHD/game_theme_4"},
        {2560, 1080, "res:SHD/game_theme_4"},
        {300, 533, "res:SD/game_theme_4"},
    };
    for (const Case& c : cases) {
        app.backend().setScreenSize({c.w, c.h});
        app.step(2);
        EXPECT_EQ(sc()->bgImage->sprite, c.address) << c.w << "x" << c.h;
        EXPECT_EQ(engine::SpriteRegistry::shared().find(sc()->bgImage->sprite).state, engine::SpriteRegistry::State::Found)
            << c.w << "x" << c.h;
    }
}

// Pack 1 level 1 of the English content: letters S Y E U L O F R, words FOR OUR YES YOU YOUR
// YOURSELF; USE is a real word of those letters that the level does not ask for.
TEST_F(GameFlowTest, EverySubmittedWordIsJudgedIntoItsOutcome) {
    startGame();
    ASSERT_EQ(sc()->CurrentSceneParameters().packNumber, 1);
    ASSERT_EQ(sc()->CurrentSceneParameters().levelNumber, 1);
    auto& bubbles = *sc()->monsterPopupsController.get();
    const int score0 = player().Scores();

    // A word of the level: it opens, the input empties, score for each of its letters.
    submit("FOR");
    EXPECT_TRUE(wordOpen("FOR"));
    EXPECT_EQ(input(), "");
    EXPECT_EQ(player().Scores(), score0 + 3 * 5);

    // The same word again: "already found", the input empties, nothing is added.
    submit("FOR");
    EXPECT_EQ(input(), "");
    EXPECT_EQ(player().Scores(), score0 + 15);
    app.step(2);
    EXPECT_EQ(bubbleText(bubbles), game::LocalizedText::T("kWordAlreadyGuessed"));
    wait(3.0f);

    // Not a word: the letters stay to be corrected, nothing is recorded.
    submit("ROF");
    EXPECT_EQ(input(), "ROF");
    EXPECT_TRUE(sc()->CurrentLevelProgressData()->FoundedAdditionalWords().empty());
    EXPECT_EQ(player().Scores(), score0 + 15);
    // Giving the letters back by tapping the first of the input.
    for (game::LetterCellVC* c : board().topLetterRowVC->CellsInDisplayOrder())
        if (c->IsOn()) {
            app.tap(c->node());
            break;
        }
    EXPECT_EQ(input(), "");

    // A real word that is not the level's: the flat bonus, once.
    const int extra0 = player().AdditionalWordsFoundedCount();
    submit("USE");
    EXPECT_EQ(input(), "");
    EXPECT_EQ(player().Scores(), score0 + 15 + 10);
    EXPECT_EQ(player().AdditionalWordsFoundedCount(), extra0 + 1);
    app.step(2);
    // The bubble names the word, and the level's bonus-word count on screen grows.
    std::string named = game::LocalizedText::T("kWordNotInTaskNamed");
    named.replace(named.find("{0}"), 3, "USE");
    EXPECT_EQ(bubbleText(bubbles), named);
    auto bonusShown = [this] { return sc()->bonusWordsLabel->text(); };
    std::string one = game::LocalizedText::T("kBonusWordsCount");
    one.replace(one.find("{0}"), 3, "1");
    EXPECT_EQ(bonusShown(), one);
    wait(3.0f);
    submit("USE");
    EXPECT_EQ(player().Scores(), score0 + 25);
    EXPECT_EQ(player().AdditionalWordsFoundedCount(), extra0 + 1);
    EXPECT_EQ(bonusShown(), one) << "a bonus word found again does not count twice";
    app.step(2);
    EXPECT_EQ(bubbleText(bubbles), game::LocalizedText::T("kWordAlreadyGuessed"));
}

TEST_F(GameFlowTest, KeysPlayTheBoardByTheLanguagesCaseRules) {
    startGame();
    // Lower case picks the upper-case letters of the set.
    app.backend().typeText("for");
    app.step();
    EXPECT_EQ(input(), "FOR");
    app.backend().key(engine::KeyCode::Backspace);
    app.step();
    EXPECT_EQ(input(), "FO");
    // A letter not in the set (or already used up) picks nothing.
    app.backend().typeText("qr");
    app.step();
    EXPECT_EQ(input(), "FOR");
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    EXPECT_TRUE(wordOpen("FOR"));
    EXPECT_EQ(input(), "");

    app.backend().key(engine::KeyCode::Space);
    app.step();
    EXPECT_FALSE(board().bottomLetterRowVC->CanTryShuffleLetters()) << "Space shuffles";
    wait(1.0f);

    // Escape is the back key: the pause menu, and with a popup open nothing more.
    app.backend().key(engine::KeyCode::Escape);
    app.step();
    ASSERT_NE(popup<game::PausePopupVC>(), nullptr);
    app.backend().typeText("get");
    app.step();
    EXPECT_EQ(input(), "") << "the board takes no letters under the pause menu";
}

TEST_F(GameFlowTest, TypingAfterARefusedWordStartsANewWordAndBackspaceEditsIt) {
    startGame();
    app.backend().typeText("fsl");
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    EXPECT_EQ(input(), "FSL") << "a refused word stays to be corrected";
    app.backend().typeText("for");
    app.step();
    EXPECT_EQ(input(), "FOR") << "the next typed word replaces it, not FSLFOR";
    wait(1.0f);  // the mascot's refusal plays out before it takes a word again
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    EXPECT_TRUE(wordOpen("FOR"));

    wait(1.0f);
    app.backend().typeText("fsl");
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    app.backend().key(engine::KeyCode::Backspace);
    app.step();
    app.backend().typeText("o");
    app.step();
    EXPECT_EQ(input(), "FSO") << "after Backspace the refused word is being edited";
}

TEST_F(GameFlowTest, BackKeyOpensPauseOnlyWithoutAnOpenPopupAndResumeGoesBack) {
    startGame();
    app.pressBack();
    app.step();
    ASSERT_NE(popup<game::PausePopupVC>(), nullptr);
    wait(0.6f);  // its show animation
    // The popup stack closes its front popup; the scene does not open a second pause menu.
    app.pressBack();
    app.step();
    EXPECT_EQ(popups().CurrentPopups().size(), 0u);
    wait(0.6f);
    EXPECT_FALSE(popups().HasActivePopup());

    app.tap(kPause);
    ASSERT_NE(popup<game::PausePopupVC>(), nullptr);
    engine::Node* resume = pauseButton(game::PausePopupVC::ButtonType::Game);
    ASSERT_NE(resume, nullptr);
    app.tap(*resume);
    wait(0.6f);
    EXPECT_FALSE(popups().HasActivePopup());
}

TEST_F(GameFlowTest, TwoQuickHintTapsWithOneHintSpendOneHint) {
    stored.hints(1);
    startGame();
    ASSERT_EQ(player().Hints(), 1);
    ASSERT_EQ(board().SelectedWordCellVC(), nullptr);
    app.tap(kHint);
    app.tap(kHint);
    EXPECT_EQ(sc()->HintFlightsInAir(), 1);
    EXPECT_EQ(player().Hints(), 1) << "a hint is spent when it lands";
    // The hint chose a word, which is now the selected one.
    game::WordCellVC* chosen = board().SelectedWordCellVC();
    ASSERT_NE(chosen, nullptr);
    wait(2.0f);
    EXPECT_EQ(sc()->HintFlightsInAir(), 0);
    EXPECT_EQ(player().Hints(), 0);
    EXPECT_EQ(chosen->GetOnLettersCount(), 1);
    EXPECT_TRUE(sc()->CurrentLevelProgressData()->HintUsed());
    EXPECT_EQ(storedPlayer()->Hints(), 0) << "a spent hint is saved at once";
    auto* badge = app.find(std::string(kHint) + "/Badge/Count")->getComponent<engine::Label>();
    EXPECT_EQ(badge->text(), "+") << "no hints left: the badge offers the store";
}

TEST_F(GameFlowTest, HintsOpeningTheLastLetterCompleteTheWord) {
    startGame();
    const int score0 = player().Scores(), hints0 = player().Hints();
    // Select FOR by tapping it, then open all three letters with hints.
    app.tap(wordCell("FOR")->node());
    for (int i = 0; i < 3; ++i) {
        app.tap(kHint);
        wait(1.8f);
    }
    EXPECT_TRUE(wordOpen("FOR"));
    EXPECT_EQ(player().Hints(), hints0 - 3);
    EXPECT_EQ(player().Scores(), score0 + 15) << "full score for a word opened by hints";
}

TEST_F(GameFlowTest, StarsFollowTheShareOfFoundWords) {
    startGame();
    auto& stars = *sc()->starsController.get();
    auto opened = [&] { return stars.OpenedStarsCount(); };
    // 6 words, stars at 30, 60 and 90 percent.
    submit("FOR");
    EXPECT_EQ(opened(), 0);  // 17 %
    submit("OUR");
    EXPECT_EQ(opened(), 1);  // 34 %
    submit("YES");
    submit("YOUR");
    EXPECT_EQ(opened(), 2);  // 67 %
    submit("YOU");
    EXPECT_EQ(opened(), 2);  // 84 %
    submit("YOURSELF");
    EXPECT_EQ(opened(), 3);
}

TEST_F(GameFlowTest, CompletingALevelRewardsItOpensTheNextAndPassesOn) {
    startGame();
    const int hints0 = player().Hints();
    EXPECT_FALSE(sc()->NextLevelBtnIsOn());
    playAllWords();
    EXPECT_TRUE(sc()->NextLevelBtnIsOn());
    EXPECT_EQ(player().Hints(), hints0 + 1);
    EXPECT_TRUE(storedPack(1).IsCompletedLevel(1));
    EXPECT_TRUE(storedPack(1).IsOpenedLevel(2));
    EXPECT_EQ(storedPlayer()->Hints(), hints0 + 1);

    // Anything submitted now does nothing: a real word of the letters that the level does not
    // ask for, handed to the mascot before the celebration's popup covers the board.
    const int scores = player().Scores();
    const int extra = player().AdditionalWordsFoundedCount();
    board().ResetInput();  // the last word's letters back in the set
    tapWord("USE");
    ASSERT_EQ(input(), "USE");
    sc()->MonsterBtnTapped();
    EXPECT_EQ(player().Scores(), scores);
    EXPECT_EQ(player().AdditionalWordsFoundedCount(), extra);
    EXPECT_TRUE(sc()->CurrentLevelProgressData()->FoundedAdditionalWords().empty());
    EXPECT_EQ(player().Hints(), hints0 + 1) << "the reward is not given twice";

    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    auto* complete = popup<game::LevelCompletePopupVC>();
    EXPECT_EQ(complete->hintsLabel->text(), "+1");
    EXPECT_FALSE(complete->doubleHintsBtn->node().activeSelf()) << "no video ready: no offer";
    wait(0.6f);
    app.tap(complete->furtherBtn->node());
    ASSERT_TRUE(passOnTo(1, 2));
    ASSERT_TRUE(waitForLevel());
    EXPECT_EQ(sc()->CurrentLevelData()->LevelNumber(), 2);
    EXPECT_EQ(storedGame().LastPlayedLevelNumber(), 2);
    // Leaving saved the finished level's record.
    auto level1 = storedLevel(1, 1);
    for (auto& w : level1->WordDataList()) EXPECT_TRUE(w->AllLettersIsOn()) << w->Word();
}

// The next level's start stores it as the last played one once its fade-in is over, so the
// disk wait stays out of its first frames; a pause before that stores it at once.
TEST_F(GameFlowTest, TheLastPlayedLevelIsStoredByAPauseDuringTheFadeIn) {
    startGame();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    wait(0.6f);
    app.tap(popup<game::LevelCompletePopupVC>()->furtherBtn->node());
    ASSERT_TRUE(passOnTo(1, 2));
    ASSERT_TRUE(app.stepUntil([this] { return sc() && sc()->IsReady(); }, 300));
    ASSERT_FALSE(levelShown()) << "the fade-in is still on";
    ASSERT_EQ(storedGame().LastPlayedLevelNumber(), 1);
    app.backend().scheduleInput([] { engine::AppLifecycle::setPaused(true); });
    app.step();
    EXPECT_EQ(storedGame().LastPlayedLevelNumber(), 2);
}

TEST_F(GameFlowTest, DoublingTheRewardWithAWatchedVideo) {
    startGame();
    auto& provider = *fakeAds;
    provider.ready[game::AdType::Rewarded] = true;
    const int hints0 = player().Hints();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    auto* complete = popup<game::LevelCompletePopupVC>();
    ASSERT_TRUE(complete->doubleHintsBtn->node().activeSelf());
    wait(0.6f);
    app.tap(complete->doubleHintsBtn->node());
    ASSERT_EQ(provider.count("show", game::AdType::Rewarded), 1);
    provider.listener->OnAdDidClose(game::AdType::Rewarded, true, "double_coins_rewarded");
    app.step(2);
    EXPECT_EQ(player().Hints(), hints0 + 2);
    EXPECT_EQ(storedPlayer()->Hints(), hints0 + 2);
    EXPECT_EQ(complete->hintsLabel->text(), "+2");
    EXPECT_FALSE(complete->doubleHintsBtn->node().activeSelf());
    EXPECT_NE(popup<game::LevelCompletePopupVC>(), nullptr) << "the popup stays open";
}

TEST_F(GameFlowTest, ALevelCompletedBeforeGivesNoRewardAgain) {
    stored.playedUpTo(1, 3);
    // Level 2 is complete, but its words are not in its record: it is played again from level 2.
    {
        game::GameProgressDataProvider games;
        game::GameProgressData g = games.LoadData(stored.content());
        g.SetLastPlayedLevelAndPack(1, 2);
        games.ChangeData(g);
    }
    startGame();
    ASSERT_EQ(sc()->CurrentSceneParameters().levelNumber, 2);
    EXPECT_TRUE(sc()->NextLevelBtnIsOn()) << "its next level is open already";
    const int hints0 = player().Hints();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    EXPECT_EQ(player().Hints(), hints0);
    EXPECT_FALSE(sc()->PassToNextLevelThroughTheMap()) << "its next level was open: straight on";
}

TEST_F(GameFlowTest, CompletingAPackGivesBothRewardsAndOpensTheNextPack) {
    stored.playedUpTo(1, 45);
    startGame();
    ASSERT_EQ(sc()->CurrentSceneParameters().levelNumber, 45);
    const int hints0 = player().Hints();
    playAllWords();
    EXPECT_TRUE(sc()->PackCompleted());
    EXPECT_EQ(player().Hints(), hints0 + 1 + 3) << "the level's reward and the pack's";
    EXPECT_EQ(storedGame().GetPackState(1), game::PackState::Completed);
    EXPECT_TRUE(storedGame().IsOpenedPack(2));
    EXPECT_TRUE(storedPack(2).IsOpenedLevel(1));

    ASSERT_TRUE(waitForPopup<game::PackCompletePopupVC>());
    EXPECT_EQ(popup<game::LevelCompletePopupVC>(), nullptr);
    auto* pack = popup<game::PackCompletePopupVC>();
    EXPECT_EQ(pack->forLevelHintsLabel->text(), "+1");
    EXPECT_EQ(pack->forPackHintsLabel->text(), "+3");
    wait(0.6f);
    app.tap(pack->furtherBtn->node());
    ASSERT_TRUE(passOnTo(2, 1, 4000));
    ASSERT_TRUE(waitForLevel());
    EXPECT_EQ(sc()->CurrentLevelData()->LevelNumber(), 1);
}

// The early pass: with the default threshold of 2 the next-level button is on with two words
// left; while the next level is still closed its tap offers a video.
class EarlyPassTest : public GameFlowTest {
protected:
    // `afterStart` runs once the level is on screen (an ad network readying a video).
    void reachThreshold(std::function<void()> afterStart = {}) {
        startGame();
        if (afterStart) afterStart();
        submit("FOR");
        submit("OUR");
        submit("YES");
        EXPECT_FALSE(sc()->NextLevelBtnIsOn());
        submit("YOUR");
        ASSERT_TRUE(sc()->NextLevelBtnIsOn());
        wait(2.0f);
        app.tap(kNext);
        ASSERT_TRUE(waitForPopup<game::MessagePopupVC>(30));
        wait(0.6f);
    }
    // The offer's first button, "kNextLevel".
    void tapNextLevelInOffer() {
        auto buttons = buttonsUnder(*popup<game::MessagePopupVC>()->buttonsContainer.get());
        ASSERT_EQ(buttons.size(), 2u);
        app.tap(buttons[0]->node());
    }
    bool passedToLevel2() {
        return passOnTo(1, 2) && app.stepUntil([this] { return sc() && sc()->IsReady(); }, 600);
    }
};

TEST_F(EarlyPassTest, WithoutAReadyVideoPassesAtOnce) {
    auto analytics = std::make_shared<testing_support::RecordingAnalyticsSender>();
    reachThreshold();
    game::AnalyticsManager::Instance().AddAnalyticsSender(analytics);
    tapNextLevelInOffer();
    EXPECT_EQ(analytics->events, (std::vector<std::string>{
                                     "level_pass_ads_" + game::LocalizationManager::Instance()->LanguageIdForCurrentLocale() +
                                     " n=1 adViewed=False"}));
    EXPECT_TRUE(storedPack(1).IsOpenedLevel(2));
    EXPECT_FALSE(storedPack(1).IsCompletedLevel(1));
    EXPECT_TRUE(passedToLevel2());
}

TEST_F(EarlyPassTest, AWatchedVideoPassesASkippedOneStays) {
    reachThreshold([this] { fakeAds->ready[game::AdType::Rewarded] = true; });
    auto& provider = *fakeAds;
    tapNextLevelInOffer();
    ASSERT_EQ(provider.count("show", game::AdType::Rewarded), 1);
    provider.listener->OnAdDidClose(game::AdType::Rewarded, false, "next_level_rewarded");
    wait(0.6f);
    EXPECT_EQ(sc()->CurrentSceneParameters().levelNumber, 1) << "a skipped video leaves the player in the level";
    EXPECT_FALSE(popups().HasActivePopup());
    EXPECT_FALSE(storedPack(1).IsOpenedLevel(2));

    provider.ready[game::AdType::Rewarded] = true;
    app.tap(kNext);
    ASSERT_TRUE(waitForPopup<game::MessagePopupVC>(30));
    wait(0.6f);
    tapNextLevelInOffer();
    provider.listener->OnAdDidClose(game::AdType::Rewarded, true, "next_level_rewarded");
    EXPECT_TRUE(passedToLevel2());
    EXPECT_TRUE(storedPack(1).IsOpenedLevel(2));
}

TEST_F(GameFlowTest, TheLevelRecordIsSavedOnPauseNotAfterEachWord) {
    startGame();
    const int score0 = player().Scores();
    submit("FOR");
    auto openIn = [](const game::LevelProgressData& r, const std::string& w) {
        for (auto& d : r.WordDataList())
            if (d->Word() == w) return d->AllLettersIsOn();
        return false;
    };
    EXPECT_FALSE(openIn(*storedLevel(1, 1), "FOR"));
    app.backend().scheduleInput([] { engine::AppLifecycle::setPaused(true); });
    app.step();
    EXPECT_TRUE(openIn(*storedLevel(1, 1), "FOR"));
    EXPECT_EQ(storedPlayer()->Scores(), score0 + 15) << "the score of the word survives the pause";
}

TEST_F(GameFlowTest, AStoredLevelWithWordsTheContentNoLongerHasIsRepaired) {
    stored.levelRecord(1, 1, {"FOR", "GONE"});
    startGame();
    std::vector<std::string> shown;
    for (auto& w : board().WordDataList()) shown.push_back(w->Word());
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = levelWords();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// Passing on replaces the scene: nothing of the level left behind keeps listening, running or
// hanging under the persistent root.
TEST_F(GameFlowTest, TheLevelLeftBehindLeavesNoListenerRoutineOrObject) {
    startGame();
    wait(0.5f);
    std::function<std::size_t(const engine::Node&)> subtree = [&](const engine::Node& n) {
        std::size_t c = 1;
        for (auto& child : n.children())
            if (!child->destroyRequested()) c += subtree(*child);
        return c;
    };
    auto snapshot = [&, this] {
        return std::vector<std::size_t>{engine::AppLifecycle::ApplicationPause().listenerCount(),
                                        game::DeviceEventsManager::HardwareBackBtnTappedEvent().listenerCount(),
                                        game::AdsManager::AdDidLoad().listenerCount(),
                                        subtree(app.world().persistentRoot()),
                                        app.world().scheduler().activeCount()};
    };
    const auto inLevel1 = snapshot();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    wait(0.6f);
    app.tap(popup<game::LevelCompletePopupVC>()->furtherBtn->node());
    ASSERT_TRUE(passOnTo(1, 2));
    ASSERT_TRUE(waitForLevel());
    wait(0.5f);
    EXPECT_EQ(snapshot(), inLevel1) << "listeners (pause, back key, ads), persistent objects, routines";
}

// With no hints left the hint button offers the store, or says there is no connection.
TEST_F(GameFlowTest, NoHintsLeftOffersTheStoreOrTheNoInternetNotice) {
    stored.hints(0);
    startGame();
    engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::NotReachable; });
    app.tap(kHint);
    EXPECT_NE(popup<game::NoInternetPopupVC>(), nullptr);
    EXPECT_EQ(sc()->HintFlightsInAir(), 0);
    popups().HideAllPopups();
    wait(0.6f);
    engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::ReachableViaLocalAreaNetwork; });
    app.tap(kHint);
    EXPECT_NE(popup<game::StorePopupVC>(), nullptr);
}

// The pause menu's ways out of the level: the pack's map and the pack list.
TEST_F(GameFlowTest, PauseLeadsToTheMapOrThePackList) {
    struct Case {
        game::PausePopupVC::ButtonType button;
        const char* scene;
    };
    for (const Case& c : {Case{game::PausePopupVC::ButtonType::Levels, "MapScene"},
                          Case{game::PausePopupVC::ButtonType::Home, "MainMenuScene"}}) {
        // The first case from the start; the next one back from the map into the level.
        if (c.button == game::PausePopupVC::ButtonType::Levels) startGame();
        else ASSERT_TRUE(answerStartPromptsUntilTheLevel());
        app.tap(kPause);
        engine::Node* target = pauseButton(c.button);
        ASSERT_NE(target, nullptr);
        app.tap(*target);
        EXPECT_TRUE(app.stepUntil([&] { return app.world().sceneName() == c.scene; }, 300)) << c.scene;
    }
}

// Opened first (`--scene GameScene`), the scene brings the managers up itself, under the
// startup's cover, and then plays its level instead of moving on to the pack list.
TEST_F(GameFlowTest, StartedDirectlyTheLevelComesUpAndStays) {
    app.answeredFirstStartPrompts();
    app.loadScene(game::kGameSceneName);
    ASSERT_TRUE(waitForLevel());
    app.step(60);
    EXPECT_EQ(app.world().sceneName(), game::kGameSceneName);
    EXPECT_FALSE(app.world().sceneLoadPending());
    engine::Node* cover = app.find("StartupCanvas");
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeSelf()) << "the startup's screen is put away";
    submit(levelWords().front());
    EXPECT_TRUE(app.stepUntil([&] { return wordOpen(levelWords().front()); }, 300));
}
