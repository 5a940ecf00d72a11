// The tutorial as a first-time player meets it: from the startup scene into the game scene,
// every step by taps through the event system, the stored flags read back from the
// preferences; and the pointer of the shuffle message on its own.
#include "board/TutorialController.h"
#include "board/TutorialMarkerVC.h"
#include "engine/core/Prefs.h"
#include "engine/node/Canvas.h"
#include "engine/node/Label.h"
#include "map/MainSC.h"
#include "mascot/InfoMonsterPopup.h"
#include "map/MapScene.h"
#include "play/GameFlowFixture.h"
#include "play/GameScene.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AppPolicyManager.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "settings/ThemeManager.h"
#include "support/Screenshot.h"
#include "ui/InfoPopupVC.h"

#include <gtest/gtest.h>

namespace {

using game::TutorialController;
using play_test::kHint;
using play_test::kMonster;
using play_test::kPause;

constexpr const char* kShuffle = "Canvas/Safe/Buttons/ShuffleButton";

class TutorialTest : public play_test::GameFlowTest {
protected:
    TutorialTest() {
        storeFlags(false, false);  // a new player: the flow fixture starts as a returning one
        TutorialController::LogTutorialComplete() = [this] { ++completions; };
    }
    ~TutorialTest() override { TutorialController::LogTutorialComplete() = nullptr; }

    TutorialController& tutorial() { return *app.find("GameScene")->getComponent<TutorialController>(); }
    std::string message() { return tutorial().CurrentMessageKey(); }
    game::InfoPopupVC* info() { return tutorial().infoPopupVC.get(); }
    engine::Node* copyOf(const char* name) {
        game::InfoPopupVC* p = info();
        return p ? p->node().find(std::string(name) + "Copy") : nullptr;
    }
    // Waits out the popup animations; true when `key` is the message up and settled.
    bool waitForMessage(const std::string& key) {
        bool up = app.stepUntil([&] { return message() == key && info() && !info()->IsAnimating(); }, 300);
        return up;
    }
    // A tap on the dimmed background, at the screen's left edge beside the panel.
    void tapBackground() {
        engine::Vec2 centre;
        ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(info()->popupBg->node(), centre));
        app.drag({12, centre.y}, {12, centre.y}, 1);
        app.step(30);
    }
    void tapCopy(const char* name) {
        engine::Node* copy = copyOf(name);
        ASSERT_NE(copy, nullptr) << name;
        app.tap(*copy);
        app.step(2);
    }
    static bool flag(const char* key) { return game::PlayerPrefsHelper::GetBool(key, false); }
    void completeChain() {
        ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_0));
        tapBackground();
        ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_1));
        tapCopy("MonsterButton");
        ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_2));
        tapCopy("HintButton");
        ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_3));
    }
    void storeFlags(bool first, bool shuffle) {
        game::PlayerPrefsHelper::SetBool(TutorialController::k_FirstTutorialCompleted, first);
        game::PlayerPrefsHelper::SetBool(TutorialController::k_ShuffleLettersTutorialCompleted, shuffle);
        engine::Prefs::save();
    }

    int completions = 0;
};

TEST_F(TutorialTest, ANewPlayerIsLedThroughTheChainAndOnToTheShuffleMessage) {
    stored.hints(3);
    startGame();
    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_0));
    EXPECT_EQ(info()->messageLabel->text(), game::LocalizedText::T("kTutorialMessage_0"));
    // The first word not yet open is selected and lifted, with the light circle behind it.
    game::WordCellVC* first = board().GetFirstNotGuessedWord();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(board().SelectedWordCellVC(), first);
    ASSERT_TRUE(app.stepUntil([&] { return copyOf(first->node().name().c_str()) != nullptr; }, 60));
    engine::Node* wordCopy = copyOf(first->node().name().c_str());
    EXPECT_NEAR(wordCopy->worldRect().x, first->node().worldRect().x, 0.5f);
    EXPECT_NEAR(wordCopy->worldRect().y, first->node().worldRect().y, 0.5f);
    EXPECT_EQ(wordCopy->child(0)->name(), "LightCircle");
    EXPECT_FALSE(flag(TutorialController::k_FirstTutorialCompleted));

    tapBackground();  // the word-list message closes on a background tap
    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_1));
    const std::string inputBefore = input();
    tapBackground();  // ... the mascot message does not
    EXPECT_EQ(message(), TutorialController::k_TutorialMessage_1);
    engine::Node* monsterCopy = copyOf("MonsterButton");
    ASSERT_NE(monsterCopy, nullptr);
    EXPECT_EQ(monsterCopy, info()->node().child(info()->node().childCount() - 1)) << "the copy is in front";
    tapCopy("MonsterButton");
    EXPECT_EQ(input(), inputBefore) << "the copy submits nothing";

    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_2));
    tapBackground();
    EXPECT_EQ(message(), TutorialController::k_TutorialMessage_2) << "the hint message closes only on the hint copy";
    EXPECT_EQ(completions, 0);
    tapCopy("HintButton");
    EXPECT_TRUE(flag(TutorialController::k_FirstTutorialCompleted));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(player().Hints(), 3) << "the copy spends no hint";

    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_3));
    EXPECT_TRUE(flag(TutorialController::k_ShuffleLettersTutorialCompleted));
    // What was stored is what a later start reads.
    engine::Prefs::unload();
    EXPECT_TRUE(flag(TutorialController::k_FirstTutorialCompleted));
    EXPECT_TRUE(flag(TutorialController::k_ShuffleLettersTutorialCompleted));
}

TEST_F(TutorialTest, WhileTheShuffleMessageIsUpLettersAreLockedUntilAShuffleStarts) {
    storeFlags(true, false);
    startGame();
    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_3));
    game::LetterRowVC& row = *board().bottomLetterRowVC.get();
    game::LetterCellVC* cell = row.CellsInDisplayOrder().front();
    app.tap(cell->node());  // lands on the lifted copy of the letter set
    EXPECT_EQ(input(), "");
    cell->SwitchState();    // even a tap that reaches the real cell does nothing
    EXPECT_EQ(input(), "");

    // The pointer travels from the letter at display position 1 to the one at 4.
    auto* marker = info()->node().getComponentInChildren<game::TutorialMarkerVC>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsPlaying());
    const auto& route = marker->listOfRoots.at(0);
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0], row.GetLetter(1).center());
    EXPECT_EQ(route[1], row.GetLetter(4).center());

    tapCopy("ShuffleButton");  // the shuffle control stays usable above the message
    EXPECT_TRUE(app.stepUntil([&] { return !popups().HasActivePopup(); }, 300));
    EXPECT_EQ(message(), "");
    EXPECT_EQ(copyOf("LetterSet"), nullptr);
    app.stepUntil([&] { return row.CanTryShuffleLetters(); }, 300);
    tapLetter(row.CellsInDisplayOrder().front()->Letter());
    EXPECT_EQ(input().empty(), false) << "letters can be picked again";
}

// The message asks for a swipe across the letters: on the lifted copy it shuffles the real set.
TEST_F(TutorialTest, ASwipeAcrossTheLiftedLettersShufflesAndClosesTheShuffleMessage) {
    storeFlags(true, false);
    startGame();
    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_3));
    ASSERT_NE(copyOf("LetterSet"), nullptr);
    game::LetterRowVC& row = *board().bottomLetterRowVC.get();
    int shuffles = 0;
    engine::ScopedConnection c = row.LettersWillShuffle.connect([&] { ++shuffles; });
    engine::Vec2 from, to;
    const auto cells = row.CellsInDisplayOrder();
    ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(cells[1]->node(), from));
    ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(cells[5]->node(), to));
    app.drag(from, to, 12);
    EXPECT_EQ(shuffles, 1);
    EXPECT_TRUE(app.stepUntil([&] { return !popups().HasActivePopup(); }, 300));
    EXPECT_EQ(copyOf("LetterSet"), nullptr);
    ASSERT_TRUE(app.stepUntil([&] { return row.CanTryShuffleLetters(); }, 300));
    EXPECT_EQ(input(), "") << "the swipe picked no letter";
}

TEST_F(TutorialTest, APlayerWithLegacyDataSeesOnlyTheShuffleMessageOnce) {
    game::PlayerPrefsHelper::SetBool(game::SettingsManager::k_notShowFirstTutorial, true);
    engine::Prefs::save();
    startGame();
    ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_3));
    EXPECT_TRUE(flag(TutorialController::k_FirstTutorialCompleted));
    EXPECT_EQ(completions, 0);
    app.pressBack();  // closed without shuffling: still shown only once
    app.step(60);

    // The next time the level starts there is nothing to show.
    app.loadScene(game::kGameSceneName);
    ASSERT_TRUE(waitForLevel());
    app.step(30);
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(popups().HasActivePopup());
}

TEST_F(TutorialTest, ReplayingFromThePausePopupShowsTheChainAgainWithoutASecondCompletion) {
    startGame();
    completeChain();
    ASSERT_EQ(completions, 1);
    tapCopy("ShuffleButton");
    ASSERT_TRUE(app.stepUntil([&] { return !popups().HasActivePopup(); }, 300));

    app.tap(kPause);
    engine::Node* help = pauseButton(game::PausePopupVC::ButtonType::Help);
    ASSERT_NE(help, nullptr);
    app.tap(*help);
    completeChain();
    EXPECT_EQ(completions, 1) << "tutorial_complete goes out only the first time ever";
}

// The whole first visit: the prompts answered, the pack list, the map, the level with its
// tutorial and a first word, then back out the way a player goes, to the quit.
TEST_F(TutorialTest, AFirstTimePlayerGoesFromThePromptsThroughTheTutorialAndBackOut) {
    startGame();
    EXPECT_EQ(engine::Prefs::getInt(game::AppPolicyManager::k_appPolicyAccepted, 0), 1);
    EXPECT_EQ(engine::Prefs::getInt(game::AppPolicyManager::k_userAge, 0), 25);
    EXPECT_EQ(sc()->CurrentSceneParameters().packNumber, 1);
    EXPECT_EQ(sc()->CurrentSceneParameters().levelNumber, 1);
    completeChain();
    tapCopy("ShuffleButton");
    ASSERT_TRUE(app.stepUntil([&] { return !popups().HasActivePopup() && board().bottomLetterRowVC->CanTryShuffleLetters(); }, 300));
    const std::string word = levelWords().front();
    submit(word);
    ASSERT_TRUE(app.stepUntil([&] { return wordOpen(word); }, 300));

    // Back: the pause popup, its way to the map, then the map's back key to the pack list.
    wait(1.0f);
    app.pressBack();
    engine::Node* levels = pauseButton(game::PausePopupVC::ButtonType::Levels);
    ASSERT_NE(levels, nullptr);
    app.tap(*levels);
    ASSERT_TRUE(app.stepUntil([&] { return app.world().sceneName() == game::kMapSceneName; }, 300));
    bool kept = false;
    auto record = storedLevel(1, 1);
    for (auto& w : record->WordDataList()) kept = kept || (w->Word() == word && w->AllLettersIsOn());
    EXPECT_TRUE(kept) << "the found word is kept";
    wait(1.5f);
    app.pressBack();
    ASSERT_TRUE(app.stepUntil([&] { return app.world().sceneName() == "MainMenuScene"; }, 300));
    auto* menu = app.world().sceneRoot().getComponentInChildren<game::MainSC>();
    ASSERT_TRUE(app.stepUntil([&] { return menu->IsReady(); }, 300));
    wait(1.0f);
    int quits = 0;
    engine::ScopedConnection c = game::MainSC::ApplicationQuitRequested().connect([&] { ++quits; });
    app.pressBack();
    app.step();
    EXPECT_EQ(quits, 1) << "the back key on the pack list leaves the game";
    EXPECT_EQ(completions, 1);
}

// --- the pointer on its own ---------------------------------------------------------------

class TutorialMarkerTest : public ::testing::Test {
protected:
    TutorialMarkerTest() : app(1.0 / 60.0, false) {
        engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.setSize({1080, 1920});
        engine::Node& n = canvas.addChild("Marker");
        n.setSize({100, 100});
        marker = &n.addComponent<game::TutorialMarkerVC>();
        app.step();
    }
    engine::Vec2 at() { return marker->node().worldPosition(); }
    void wait(float seconds) { app.step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    testing_support::TestApp app;
    game::TutorialMarkerVC* marker = nullptr;
};

TEST_F(TutorialMarkerTest, WithoutARouteItIsHiddenAndDoesNotRun) {
    struct Case {
        const char* what;
        std::function<void(game::TutorialMarkerVC&)> prepare;
    };
    const Case cases[] = {
        {"no routes", [](auto&) {}},
        {"only empty routes", [](auto& m) { m.AddRoot(0, {}, 0.5f); }},
        {"cleared", [](auto& m) { m.AddRoot(0, {{1, 1}}, 0.5f); m.ClearRootsAndDelays(); }},
        {"removed", [](auto& m) { m.AddRoot(3, {{1, 1}}, 0.5f); m.RemoveRoot(3); }},
        {"last point removed", [](auto& m) { m.AddRoot(0, {{1, 1}}, 0.5f); m.RemoveFirstPoint(); }},
    };
    for (const Case& c : cases) {
        marker->ClearRootsAndDelays();
        marker->node().setActive(true);
        c.prepare(*marker);
        marker->Play();
        app.step(5);
        EXPECT_FALSE(marker->node().activeSelf()) << c.what;
        EXPECT_FALSE(marker->IsPlaying()) << c.what;
    }
}

TEST_F(TutorialMarkerTest, TravelsTheRoutesInOrderPausesAndLoopsBackToTheStart) {
    marker->SetTimeForMoveBetweenTwoRootPoints(0.5f);
    marker->AddRoot(2, {{500, 500}}, 1.0f);
    marker->AddRoot(1, {{100, 100}, {300, 100}}, 0.25f);  // id 1 runs first
    marker->SetLoop(true);
    marker->SetImmediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue();
    marker->Play();
    app.step();
    EXPECT_EQ(at(), (engine::Vec2{100, 100})) << "starts on the first point";
    wait(0.5f);                               // the start wait
    wait(0.5f);                               // -> (300, 100)
    EXPECT_NEAR(at().x, 300, 1);
    wait(0.25f);                              // route 1's pause
    wait(0.25f);                              // half way to (500, 500)
    EXPECT_GT(at().y, 100);
    EXPECT_LT(at().y, 500);
    wait(0.25f);
    EXPECT_NEAR(at().y, 500, 1);
    wait(1.0f);                               // route 2's pause, then back to the start at once
    EXPECT_NEAR(at().x, 100, 5);              // (the second pass may have begun its first move)
    EXPECT_NEAR(at().y, 100, 5);
    EXPECT_TRUE(marker->IsPlaying());
    wait(0.5f);                               // the second pass moves to the first point too
    EXPECT_NEAR(at().x, 100, 5);
    marker->Stop();
    EXPECT_FALSE(marker->IsPlaying());
    const engine::Vec2 stopped = at();
    wait(1.0f);
    EXPECT_EQ(at(), stopped) << "a stopped pointer does not move";
}

TEST_F(TutorialMarkerTest, WithoutLoopingItStopsAfterOnePass) {
    marker->SetTimeForMoveBetweenTwoRootPoints(0.25f);
    marker->AddRoot(0, {{0, 0}, {200, 0}}, 0.25f);
    marker->Play();
    wait(1.5f);
    EXPECT_FALSE(marker->IsPlaying());
    EXPECT_NEAR(at().x, 200, 1);
}

} // namespace

namespace {

// Each message as the player sees it, at the reference size; saved for looking at when
// LETTERBLOOM_SCREENSHOT_DIR is set.
TEST_F(TutorialTest, EachMessageIsDrawnWithItsLiftedControl) {
    testing_support::Screenshot shot(app, 1080, 1920);
    startGame();
    struct Step {
        const char* key;
        const char* file;
        std::function<void()> next;
    };
    const Step steps[] = {
        {TutorialController::k_TutorialMessage_0, "tutorial_0_words", [this] { tapBackground(); }},
        {TutorialController::k_TutorialMessage_1, "tutorial_1_mascot", [this] { tapCopy("MonsterButton"); }},
        {TutorialController::k_TutorialMessage_2, "tutorial_2_hint", [this] { tapCopy("HintButton"); }},
        {TutorialController::k_TutorialMessage_3, "tutorial_3_shuffle", [] {}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(waitForMessage(s.key)) << s.key;
        app.step(20);
        engine::Bitmap picture = shot.take();
        // The message panel is drawn light over the dimming, across the middle (the first
        // message's over the letter set, clear of the clue; the mascot's and the shuffle's above
        // what they lift).
        engine::Vec2 panel;
        ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(*info()->panel.get(), panel));
        const engine::Rect box = info()->panel->getComponentInParent<engine::Canvas>()->toScreenPixels(info()->panel->worldRect());
        if (s.key == std::string(TutorialController::k_TutorialMessage_0)) {
            EXPECT_GT(panel.y, 1300) << "over the letters";
        } else if (s.key == std::string(TutorialController::k_TutorialMessage_1) ||
                   s.key == std::string(TutorialController::k_TutorialMessage_3)) {
            engine::Node* lifted = s.key == std::string(TutorialController::k_TutorialMessage_1) ? tutorial().monsterBtn.get()
                                                                                             : tutorial().lettersRow.get();
            engine::Vec2 control;
            ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(*lifted, control));
            EXPECT_LT(box.yMax(), control.y) << "above what it lifts, never under its copy";
        }
        // Clear of the mascot that talks: the first message below it (a long text with no room
        // there may rise over its feet, never over its face, and stays in the play area), the
        // others above it.
        const engine::Rect world = info()->panel->worldRect();
        const engine::Rect mascot = tutorial().monsterBtn->worldRect();
        if (s.key == std::string(TutorialController::k_TutorialMessage_0)) {
            EXPECT_LE(world.yMax(), mascot.center().y) << "the panel covers the mascot's face";
            EXPECT_GE(world.y, tutorial().monsterBtn->parent()->worldRect().y) << "the panel runs past the play area";
        } else {
            EXPECT_GE(world.y, mascot.yMax() - 1) << s.key << ": the panel covers the mascot";
        }
        // In the panel's padding, clear of the text.
        const std::uint32_t middle = picture.at(static_cast<int>(box.x) + 24, static_cast<int>(panel.y));
        const int brightness = ((middle >> 16) & 255) + ((middle >> 8) & 255) + (middle & 255);
        EXPECT_GT(brightness, 600) << s.key;
        shot.saveIfAsked(s.file);
        s.next();
    }
}

} // namespace

namespace {

// The first message in every language, text size and window shape: the card, the lit word's
// clue in the mascot's bubble and the mascot's face all stay in sight, none over another.
class TutorialFitTest : public TutorialTest, public ::testing::WithParamInterface<const char*> {
protected:
    ~TutorialFitTest() override { game::ThemeManager::SetTextSizePercent(100); }
    // The bubble's own rectangle (without its tail), once it is up and settled.
    const engine::Node* bubble() {
        engine::Node* layer = app.find("Canvas/MonsterPopups");
        auto* popup = layer ? layer->getComponentInChildren<game::InfoMonsterPopup>() : nullptr;
        return popup && !popup->IsAnimating() ? popup->node().find("Body") : nullptr;
    }
};

TEST_P(TutorialFitTest, TheFirstMessageLeavesTheClueAndTheMascotsFaceInSight) {
    engine::Prefs::setString("QPZ_savedLanguage", GetParam());
    engine::Prefs::save();
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{540, 960}, Screen{1280, 720}}) {
        testing_support::Screenshot shot(app, s.width, s.height);
        for (int percent : game::ThemeManager::kTextSizes) {
            const std::string what = std::string(GetParam()) + " " + std::to_string(s.width) + "x" +
                                     std::to_string(s.height) + " at " + std::to_string(percent) + " %";
            game::ThemeManager::SetTextSizePercent(percent);
            if (app.find("GameScene")) app.loadScene(game::kGameSceneName);
            else startGame();
            ASSERT_TRUE(waitForMessage(TutorialController::k_TutorialMessage_0)) << what;
            ASSERT_TRUE(app.stepUntil([&] { return bubble() != nullptr; }, 120)) << what << ": the clue shows";
            app.step(5);
            const engine::Rect card = info()->panel->worldRect();
            const engine::Rect clue = bubble()->worldRect();
            const engine::Rect mascot = tutorial().monsterBtn->worldRect();
            const engine::Rect play = tutorial().monsterBtn->parent()->worldRect();
            EXPECT_TRUE(card.y >= clue.yMax() - 1 || card.yMax() <= clue.y + 1)
                << what << ": the card (" << card.y << ".." << card.yMax() << ") covers the clue (" << clue.y << ".."
                << clue.yMax() << ")";
            const engine::Rect word = board().GetFirstNotGuessedWord()->node().worldRect();
            EXPECT_TRUE(card.yMax() <= word.y + 1) << what << ": the card covers the lit word";
            EXPECT_TRUE(clue.y >= word.yMax() - 1 || clue.yMax() <= word.y + 1) << what << ": the clue covers the lit word";
            EXPECT_LE(clue.yMax(), play.yMax() + 1) << what << ": the clue runs off the screen";
            // While the bubble speaks from the mascot (it has not moved to the word), its face
            // stays in sight too.
            if (clue.yMax() < word.y - 80) {
                EXPECT_TRUE(card.yMax() <= mascot.center().y || card.y >= mascot.yMax() - 1)
                    << what << ": the card covers the mascot's face";
            }
            EXPECT_GE(card.y, play.y - 1) << what << ": the card runs under the banner";
            shot.take();
            shot.saveIfAsked(std::string("tutorial_fit_") + GetParam() + "_" + std::to_string(s.width) + "x" +
                             std::to_string(s.height) + "_" + std::to_string(percent));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialFitTest, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
