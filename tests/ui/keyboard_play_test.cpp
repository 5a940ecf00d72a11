// The whole game from the keyboard: a first start played with keys only, from the prompts into
// a level, through its popups to the end of the level; the focus order of every scene and of
// the main popups as a table; every control with a spoken label.
#include "play/GameFlowFixture.h"

#include "app/StartupManager.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "content/Utf8Text.h"
#include "engine/node/FocusManager.h"
#include "engine/scene/SceneRegistry.h"
#include "monetization/SimulatedAdOverlay.h"
#include "settings/SettingsSC.h"
#include "ui/LanguagePopupVC.h"
#include "ui/LevelCompletePopupVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using engine::KeyModifier;
using Order = std::vector<std::string>;

const std::vector<std::pair<std::string, Order>> kExpectedOrders = {
    {"privacy policy", {"PolicyButton", "TermsButton", "AcceptButton"}},
    {"age, nothing typed", {"Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Erase", "Key0"}},
    {"age, two digits", {"Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Erase", "Key0", "OkButton"}},
    {"pack list", {"DailyPuzzleBtn", "SettingsBtn", "PackBtn"}},
    {"map", {"BackBtn", "LevelBtn_1"}},
    {"game",
     {"PauseButton", "Word", "Word", "Word", "Word", "Word", "Word", "MonsterButton", "Letter", "Letter", "Letter", "Letter",
      "Letter", "Letter", "Letter", "Letter", "ShuffleButton", "HintButton"}},
    {"pause", {"Game", "Levels", "Home", "Shop", "Help"}},
    {"store", {"CloseButton"}},
    {"level complete", {"ReviewWords", "Further"}},
    {"settings",
     {"BackButton", "SoundRow", "LanguageRow", "TurnOffAdsRow", "ReviewRow", "WriteUsRow", "CommunityRow", "PrivacyPolicyRow",
      "TermsRow", "BackupProgressRow", "RestoreProgressRow", "ThemeRow", "TextSizeRow", "ReduceMotionRow", "ColourBlindRow",
      "ScreenReaderRow", "SettingsTabButton", "GameInfoTabButton"}},
    {"settings, about", {"BackButton", "SettingsTabButton", "GameInfoTabButton"}},
    {"language", {"Close", "LanguageCell", "LanguageCell", "LanguageCell", "LanguageCell"}},
};

class KeyboardPlay : public play_test::GameFlowTest {
protected:
    engine::FocusManager& focus() { return app.backend().focusManager(); }

    void press(KeyCode k, KeyModifier m = KeyModifier::None) {
        app.backend().key(k, m);
        app.step();
    }
    std::string focusedName() {
        engine::Node* f = focus().focused();
        return f ? f->name() : std::string("-");
    }
    // Tab until the focus is on `name` (at most once round); false when it never is.
    bool tabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            press(KeyCode::Tab);
            if (focusedName() == name) return true;
        }
        return false;
    }
    // Notes the Tab order of the screen as it stands, checking every control says something.
    void record(const std::string& screen) {
        Order names;
        for (engine::Node* n : focus().focusOrder(app.world())) {
            names.push_back(n->name());
            EXPECT_FALSE(engine::FocusManager::spokenLabel(*n).empty()) << screen << ": " << n->path() << " says nothing";
        }
        orders[screen] = names;
    }
    bool covered() {
        engine::Node* block = app.find("Canvas/BlockTouch");
        engine::Node* fader = app.find("Canvas/Fader");
        return (block && block->activeInHierarchy()) || (fader && fader->getComponent<engine::Image>()->enabled);
    }
    template <typename T>
    T* settledPopup() {
        T* found = nullptr;
        app.stepUntil(
            [&] {
                found = app.world().sceneRoot().getComponentInChildren<T>();
                return found && !found->IsAnimating() && !found->IsHiding();
            },
            900);
        return found;
    }
    bool until(const std::function<bool()>& done) { return app.stepUntil(done, 1500); }
    void checkOrders(const std::vector<std::string>& screens) {
        for (const auto& [screen, expected] : kExpectedOrders) {
            if (std::find(screens.begin(), screens.end(), screen) == screens.end()) continue;
            EXPECT_EQ(orders[screen], expected) << screen;
        }
    }

    std::map<std::string, Order> orders;
};

} // namespace

TEST_F(KeyboardPlay, AFirstStartIntoALevelAndThroughItWithKeysOnly) {
    // A first start: the tutorial too.
    using game::TutorialController;
    game::PlayerPrefsHelper::SetBool(TutorialController::k_FirstTutorialCompleted, false);
    game::PlayerPrefsHelper::SetBool(TutorialController::k_ShuffleLettersTutorialCompleted, false);
    engine::Prefs::save();
    std::vector<std::string> spoken;
    engine::ScopedConnection listening = focus().focusChanged.connect([&](const std::string& s) { spoken.push_back(s); });
    app.loadScene("StartupScene");

    // The prompts: Tab to Accept; the age from the pad, then OK.
    ASSERT_TRUE(settledPopup<game::PrivacyPolicyPopupVC>());
    record("privacy policy");
    EXPECT_FALSE(focus().ringRect()) << "no ring before a key";
    ASSERT_TRUE(tabTo("AcceptButton"));
    EXPECT_EQ(spoken, (std::vector<std::string>{"Privacy Policy", "Terms of Use", "Accept"}));
    press(KeyCode::Enter);
    ASSERT_TRUE(settledPopup<game::AgePopupVC>());
    record("age, nothing typed");
    EXPECT_EQ(focusedName(), "Key1") << "the next prompt starts on its first key";
    press(KeyCode::Right);
    press(KeyCode::Enter);
    press(KeyCode::Down);
    press(KeyCode::Space);
    EXPECT_EQ(app.world().sceneRoot().getComponentInChildren<game::AgePopupVC>()->SelectedAge(), 25);
    record("age, two digits");
    ASSERT_TRUE(tabTo("OkButton"));
    press(KeyCode::Enter);

    // The pack list, then the map of the first pack, then its first level.
    ASSERT_TRUE(until([&] {
        auto* m = app.world().sceneRoot().getComponentInChildren<game::MainSC>();
        return m && m->IsReady() && !covered();
    }));
    app.step(30);
    record("pack list");
    ASSERT_TRUE(tabTo("PackBtn"));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] {
        auto* m = app.world().sceneRoot().getComponentInChildren<game::MapSC>();
        return m && m->MapShown() && !covered();
    }));
    app.step(30);
    record("map");
    ASSERT_TRUE(tabTo("LevelBtn_1"));
    EXPECT_EQ(spoken.back(), "Level 1");
    press(KeyCode::Enter);
    ASSERT_TRUE(waitForLevel());
    // The simulated network loads on the wall clock: on a loaded machine a video would be ready
    // by now and add its cells to the store and the level-complete popup. This one has none.
    fakeAds = &monetization_fixtures::installFakeProvider();

    // The tutorial: Enter goes on from each message, and presses the control each one lifts
    // (the mascot, the hint, the shuffle), which has the focus as it comes up.
    for (int i = 0; i < 12; ++i) {
        app.step(60);
        if (!popups().HasActivePopup() && game::PlayerPrefsHelper::GetBool(TutorialController::k_ShuffleLettersTutorialCompleted, false))
            break;
        press(KeyCode::Enter);
    }
    EXPECT_TRUE(game::PlayerPrefsHelper::GetBool(TutorialController::k_FirstTutorialCompleted, false));
    EXPECT_TRUE(game::PlayerPrefsHelper::GetBool(TutorialController::k_ShuffleLettersTutorialCompleted, false));
    ASSERT_FALSE(popups().HasActivePopup());
    app.step(30);
    record("game");

    // The pause popup holds the focus; its shop stacks on it and hands the focus back.
    ASSERT_TRUE(tabTo("PauseButton"));
    press(KeyCode::Enter);
    ASSERT_TRUE(settledPopup<game::PausePopupVC>());
    record("pause");
    EXPECT_EQ(focusedName(), "Game");
    ASSERT_TRUE(tabTo("Shop"));
    press(KeyCode::Enter);
    app.step(60);
    record("store");
    press(KeyCode::Tab, KeyModifier::Shift);
    EXPECT_EQ(focusedName(), "CloseButton") << "Tab stays in the top popup";
    press(KeyCode::Enter);
    app.step(60);
    EXPECT_EQ(focusedName(), "Shop") << "closing the store gives the focus back to what opened it";
    ASSERT_TRUE(tabTo("Game"));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return !popups().HasActivePopup(); }));
    app.step();
    EXPECT_EQ(focusedName(), "PauseButton");

    // The board keeps its keys: letters type, and with the ring hidden by typing Enter submits.
    for (const std::string& w : levelWords()) {
        ASSERT_TRUE(until([&] { return sc()->CanSubmit() || input().empty(); }));
        dismissReview();
        app.backend().typeText(w);
        app.step();
        ASSERT_EQ(input(), w);
        ASSERT_TRUE(until([&] { return sc()->CanSubmit(); }));
        EXPECT_FALSE(focus().ringRect());
        press(KeyCode::Enter);
        wait(0.3f);
    }
    ASSERT_TRUE(settledPopup<game::LevelCompletePopupVC>());
    app.step(60);
    record("level complete");
    checkOrders({"privacy policy", "age, nothing typed", "age, two digits", "pack list", "map", "game", "pause", "store",
                 "level complete"});
}

TEST_F(KeyboardPlay, SettingsItsTabsAndTheLanguagePopup) {
    engine::Prefs::setInt("KVR_appPolicyAccepted", 1);
    engine::Prefs::setInt("KVR_userAge", 30);
    engine::Prefs::save();
    app.world().scenes().add("MainMenuScene", [](engine::Node& root) { root.addChild("MenuStub"); });
    app.loadScene("StartupScene");
    ASSERT_TRUE(until([] { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); }));
    app.step(2);
    app.loadScene("SettingsScene");
    auto settings = [&] {
        engine::Node* n = app.find("SettingsScene");
        return n ? n->getComponent<game::SettingsSC>() : nullptr;
    };
    ASSERT_TRUE(until([&] { return settings() && settings()->IsReady() && !covered(); }));
    record("settings");

    // Shift+Tab from the start wraps to the last control: the second tab.
    press(KeyCode::Tab, KeyModifier::Shift);
    EXPECT_EQ(focusedName(), "GameInfoTabButton");
    press(KeyCode::Enter);
    app.step(30);
    record("settings, about");
    EXPECT_EQ(focusedName(), "GameInfoTabButton");
    press(KeyCode::Left);
    press(KeyCode::Enter);
    app.step(30);

    // The language row opens its popup; the back key (Escape in a window) closes it and the row
    // has the focus again.
    ASSERT_TRUE(tabTo("LanguageRow"));
    EXPECT_EQ(focus().ringRect().has_value(), true);
    press(KeyCode::Enter);
    ASSERT_TRUE(settledPopup<game::LanguagePopupVC>());
    record("language");
    app.pressBack();
    ASSERT_TRUE(until([&] { return !app.world().sceneRoot().getComponentInChildren<game::LanguagePopupVC>(); }));
    EXPECT_EQ(focusedName(), "LanguageRow");
    checkOrders({"settings", "settings, about", "language"});
}

TEST_F(KeyboardPlay, OnTheMapTheArrowsWalkThePathAndTheViewFollows) {
    stored.playedUpTo(1, 14);
    engine::Prefs::setInt("KVR_appPolicyAccepted", 1);
    engine::Prefs::setInt("KVR_userAge", 30);
    engine::Prefs::save();
    app.loadScene("StartupScene");
    ASSERT_TRUE(until([&] {
        auto* m = app.world().sceneRoot().getComponentInChildren<game::MainSC>();
        return m && m->IsReady() && !covered();
    }));
    app.step(30);
    ASSERT_TRUE(tabTo("PackBtn"));
    press(KeyCode::Enter);
    game::MapSC* map = nullptr;
    ASSERT_TRUE(until([&] {
        map = app.world().sceneRoot().getComponentInChildren<game::MapSC>();
        return map && map->MapShown() && !covered();
    }));
    app.step(30);
    EXPECT_EQ(focusedName(), "LevelBtn_14") << "with the ring shown, the map starts on the marker's level";
    ASSERT_TRUE(tabTo("LevelBtn_1"));

    // Up and Right go on along the path, one level at a time, up to the last open one; Down
    // and Left go back. The screen holds the level the focus is on.
    std::vector<std::string> walked;
    for (KeyCode k : {KeyCode::Down, KeyCode::Up, KeyCode::Right, KeyCode::Up, KeyCode::Left}) {
        press(k);
        walked.push_back(focusedName());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"LevelBtn_1", "LevelBtn_2", "LevelBtn_3", "LevelBtn_4", "LevelBtn_3"}));
    for (int i = 0; i < 20; ++i) press(KeyCode::Up);
    EXPECT_EQ(focusedName(), "LevelBtn_14") << "the path ends at the last open level";
    const engine::Rect pin = *focus().ringRect();
    const engine::Vec2 screen = app.backend().screenSize();
    EXPECT_GE(pin.y, 0);
    EXPECT_LE(pin.yMax(), screen.y);
    // A banner ad is up: the one control no touch blocker covers while the level comes in (the
    // network's own is on the wall clock, so one is put up here).
    fakeAds = &monetization_fixtures::installFakeProvider();
    game::SimulatedAdOverlay::Build(game::AdType::BannerBottom, "banner", "test", 0, 150, {});
    press(KeyCode::Enter);
    ASSERT_TRUE(waitForLevel());
    EXPECT_EQ(sc()->CurrentSceneParameters().levelNumber, 14);

    // The level starts on the first letter of its set, though the banner came up first, and
    // plays from the keys alone (a keyboard without the level's letters): Tab to a letter,
    // Enter takes it and the focus goes on, then Enter on the mascot submits.
    app.step(30);
    std::vector<game::LetterCellVC*> set = board().bottomLetterRowVC->CellsInDisplayOrder();
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(focus().focused(), &set.front()->node()) << focusedName();
    auto focusedLetter = [&]() -> game::LetterCellVC* {
        engine::Node* f = focus().focused();
        return f ? f->getComponent<game::LetterCellVC>() : nullptr;
    };
    const std::string word = levelWords().front();
    for (const std::string& letter : game::Utf8Text::SplitCharacters(word)) {
        for (int i = 0; i < 40 && !(focusedLetter() && focusedLetter()->Letter() == letter); ++i) press(KeyCode::Tab);
        ASSERT_TRUE(focusedLetter() && focusedLetter()->Letter() == letter) << letter << " of " << word;
        engine::Node* taken = focus().focused();
        press(KeyCode::Enter);
        EXPECT_NE(focus().focused(), taken) << "the focus moves on from a letter taken";
        EXPECT_NE(focus().focused(), nullptr);
    }
    EXPECT_EQ(input(), word);
    ASSERT_TRUE(until([&] { return sc()->CanSubmit(); }));
    ASSERT_TRUE(tabTo("MonsterButton"));
    press(KeyCode::Enter);
    EXPECT_TRUE(until([&] { return wordOpen(word); }));
}

TEST_F(KeyboardPlay, OnThePackListDownFromSettingsPicksTheCardInView) {
    // Two packs open, the first in view and the second peeking in from the right.
    stored.playedUpTo(2, 1);
    stored.playedUpTo(1, 3);
    engine::Prefs::setInt("KVR_appPolicyAccepted", 1);
    engine::Prefs::setInt("KVR_userAge", 30);
    engine::Prefs::save();
    app.loadScene("StartupScene");
    game::MainSC* menu = nullptr;
    ASSERT_TRUE(until([&] {
        menu = app.world().sceneRoot().getComponentInChildren<game::MainSC>();
        return menu && menu->IsReady() && !covered();
    }));
    app.step(30);
    ASSERT_TRUE(menu->PackBtnForPack(1) && menu->PackBtnForPack(2));
    ASSERT_TRUE(tabTo("SettingsBtn"));
    press(KeyCode::Down);
    EXPECT_EQ(focus().focused(), &menu->PackBtnForPack(1)->node()) << focus().focused()->path();
    // Sideways the next card is the one to go to, and it comes into view.
    press(KeyCode::Right);
    app.step(30);
    ASSERT_EQ(focus().focused(), &menu->PackBtnForPack(2)->node());
    const engine::Rect ring = *focus().ringRect();
    EXPECT_GE(ring.x, 0);
    EXPECT_LE(ring.xMax(), app.backend().screenSize().x);
}
