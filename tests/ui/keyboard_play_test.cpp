// The whole game from the keyboard: the focus order of every scene and of the main popups,
// every control with a spoken label, and a first start played with keys only.
#include "play/GameFlowFixture.h"

#include "engine/node/FocusManager.h"
#include "ui/LevelCompletePopupVC.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using engine::KeyModifier;

class KeyboardPlay : public play_test::GameFlowTest {
protected:
    engine::FocusManager& focus() { return app.backend().focusManager(); }

    void press(KeyCode k, KeyModifier m = KeyModifier::None) {
        app.backend().key(k, m);
        app.step();
    }
    // The controls Tab reaches, by name, with what each says.
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (engine::Node* n : focus().focusOrder(app.world())) out.push_back(n->name() + "=" + engine::FocusManager::spokenLabel(*n));
        return out;
    }
    void dump(const char* where) {
        std::cout << "== " << where << "\n";
        for (auto& s : order()) std::cout << "   " << s << "\n";
    }
    bool covered() {
        engine::Node* block = app.find("Canvas/BlockTouch");
        engine::Node* fader = app.find("Canvas/Fader");
        return (block && block->activeInHierarchy()) || (fader && fader->getComponent<engine::Image>()->enabled);
    }
};

} // namespace

TEST_F(KeyboardPlay, Explore) {
    app.loadScene("StartupScene");
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* p = app.world().sceneRoot().getComponentInChildren<game::PrivacyPolicyPopupVC>();
            return p && !p->IsAnimating();
        },
        900));
    dump("policy");
    press(KeyCode::Tab);
    for (int i = 0; i < 5 && focus().focused() && focus().focused()->name() != "AcceptButton"; ++i) press(KeyCode::Tab);
    press(KeyCode::Enter);
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* p = app.world().sceneRoot().getComponentInChildren<game::AgePopupVC>();
            return p && !p->IsAnimating();
        },
        900));
    dump("age");
    app.backend().typeText("25");
    app.step();
    press(KeyCode::Enter);
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* m = app.world().sceneRoot().getComponentInChildren<game::MainSC>();
            return m && m->IsReady() && !covered();
        },
        1500));
    app.step(30);
    dump("packs");
    press(KeyCode::Tab);
    press(KeyCode::Down);
    std::cout << "focused " << focus().focused()->path() << "\n";
    press(KeyCode::Enter);
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* m = app.world().sceneRoot().getComponentInChildren<game::MapSC>();
            return m && m->MapShown() && !covered();
        },
        1500));
    app.step(60);
    dump("map");
    press(KeyCode::Tab);
    std::cout << "focused " << focus().focused()->path() << "\n";
    press(KeyCode::Tab);
    press(KeyCode::Enter);
    ASSERT_TRUE(waitForLevel());
    app.step(30);
    dump("game");
    press(KeyCode::Escape);
    ASSERT_TRUE(waitForPopup<game::PausePopupVC>());
    app.step(40);
    dump("pause");
    std::cout << "focused " << (focus().focused() ? focus().focused()->path() : "-") << "\n";
    for (int i = 0; i < 3; ++i) press(KeyCode::Tab);
    press(KeyCode::Enter);
    app.step(60);
    dump("store");
    press(KeyCode::Escape);
    app.step(60);
    dump("after store");
    press(KeyCode::Escape);
    app.step(60);
    dump("after pause");
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    app.step(120);
    dump("level complete");
    app.loadScene("SettingsScene");
    app.step(200);
    dump("settings");
    for (int t = 0; t < 4; ++t) {
        press(KeyCode::Tab, KeyModifier::Shift);
        std::cout << "focused " << (focus().focused() ? focus().focused()->path() : "-") << "\n";
    }
}
