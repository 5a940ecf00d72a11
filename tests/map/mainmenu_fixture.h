#pragma once
// A started game with the main menu registered: progress states set up as a test needs them,
// then the pack list opened and played through taps and drags.
#include "app/GameScenesManager.h"
#include "app/StartupManager.h"
#include "app/StartupServices.h"
#include "content/GameDataManager.h"
#include "core/DebugConfig.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "map/MainMenuScene.h"
#include "map/MainSC.h"
#include "map/PackBtnVC.h"
#include "progress/ProgressProviders.h"
#include "settings/SettingsManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/ItemsListVC.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace mainmenu_testing {

using game::PackState;

class MainMenuFixture : public ::testing::Test {
protected:
    testing_support::TestApp app;
    std::unique_ptr<testing_support::Screenshot> shot;

    // A screenshot fixture draws every frame: only the tests that look at pictures want it.
    void withPictures(int width = 1080, int height = 1920) {
        shot = std::make_unique<testing_support::Screenshot>(app, width, height);
    }

    void SetUp() override { game::RegisterMainMenuScene(app.world().scenes()); }

    // A player who has answered the first-start prompts before.
    void startGame() {
        if (game::IAppPolicy* policy = game::StartupServices::Instance().AppPolicy()) {
            policy->AcceptAppPolicy();
            policy->SetUserAge(30);
        }
        app.loadScene("StartupScene");
        ASSERT_TRUE(app.stepUntil(
            [] { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); }, 900));
    }

    game::GameDataManager& data() { return *game::GameDataManager::Instance(); }

    // Stores these pack states (others keep theirs) and the last played pack.
    void storePackStates(const std::map<int, PackState>& states, int lastPlayedPack = 1) {
        auto& games = data().GameProgressDataProvider();
        auto& record = games.LoadData(*data().GameData());
        for (auto& [pack, state] : states) record.SetStateMandatory(pack, state);
        record.SetLastPlayedLevelAndPack(lastPlayedPack, 1);
        ASSERT_TRUE(games.SaveData());
    }

    void setDebug(const game::DebugConfig& debug) {
        auto* settings = game::SettingsManager::Instance();
        settings->SetConfiguration(settings->AppConfigData(), debug);
    }

    // Opens the pack list and runs it until it is ready for the player (and faded in).
    game::MainSC& openMenu() {
        // Entered as the scene manager enters it (the startup moves on to another scene).
        game::GameScenesManager::Reset();
        app.loadScene(game::kMainMenuSceneName);
        EXPECT_TRUE(app.stepUntil([this] { return sc() && sc()->IsReady(); }, 600)) << "the list never got ready";
        app.step(40);  // the fade-in
        return *sc();
    }

    game::MainSC* sc() {
        engine::Node* n = app.find("MainMenu");
        return n ? n->getComponent<game::MainSC>() : nullptr;
    }
    game::ItemsListVC& list() { return *sc()->packsListVC.get(); }
    game::PackBtnVC& pack(int packNumber) {
        game::PackBtnVC* b = sc()->PackBtnForPack(packNumber);
        EXPECT_NE(b, nullptr) << "no button for pack " << packNumber;
        return *b;
    }
    engine::Node* packAtSnapPoint() { return list().GetCellAtSnapPoint(); }
    int packNumberAtSnapPoint() {
        engine::Node* cell = packAtSnapPoint();
        auto* b = cell ? cell->getComponent<game::PackBtnVC>() : nullptr;
        return b ? b->PackNumber() : 0;
    }
    bool progressShown() {
        engine::Node* panel = app.find("Canvas/Safe/Column/ProgressSlot/PackProgress");
        return panel && panel->activeSelf();
    }
    // Swipes the list by `dx` window pixels across the screen's middle, and lets it settle.
    void swipe(float dx, int frames = 8) {
        app.drag({540 - dx / 2, 900}, {540 + dx / 2, 900}, frames);
        app.step(90);
    }
    // Drags the list by `dx` window pixels, holds the finger still (no fling) and lifts it.
    void dragAndHold(float dx, int holdFrames = 30) {
        const engine::Vec2 from{540 - dx / 2, 900}, to{540 + dx / 2, 900};
        app.backend().pointerDown(from);
        app.step();
        for (int i = 1; i <= 10; ++i) {
            app.backend().pointerMove({from.x + (to.x - from.x) * i / 10.0f, 900});
            app.step();
        }
        app.step(holdFrames);
        app.backend().pointerUp(to);
        app.step(60);
    }
};

} // namespace mainmenu_testing
