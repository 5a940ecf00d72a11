#pragma once
// The map scene over the game's real startup and content, with the game scene and the pack
// list stubbed (the map's own flows end where it opens them), played with taps.
#include "app/GameScenesManager.h"
#include "app/StartupManager.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/PackData.h"
#include "core/SceneParameters.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "map/LevelBtnVC.h"
#include "map/MapSC.h"
#include "map/MapScene.h"
#include "map/MapVC.h"
#include "progress/ProgressProviders.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace map_test {

class MapFixture : public ::testing::Test {
protected:
    // With a picture size, every frame is drawn (and pictures can be taken).
    void boot(std::optional<engine::Vec2> screenshotSize = std::nullopt) {
        engine::SpriteRegistry::shared().reset();
        if (screenshotSize)
            shot = std::make_unique<testing_support::Screenshot>(app, static_cast<int>(screenshotSize->x),
                                                                 static_cast<int>(screenshotSize->y));
        else
            engine::SpriteRegistry::shared().loadCatalog(engine::Files::join(engine::Files::packagedDataDir(), "atlases"));
        auto& scenes = app.world().scenes();
        game::RegisterMapScene(scenes);
        scenes.add("GameScene", [this](engine::Node& root) {
            root.addChild("GameStub");
            gameOpened = game::SceneParameterSlots::game;
        });
        scenes.add("MainMenuScene", [](engine::Node& root) { root.addChild("MenuStub"); });
        // A returning player: the first-start prompts (policy, age) were answered before.
        engine::Prefs::setInt("KVR_appPolicyAccepted", 1);
        engine::Prefs::setInt("KVR_userAge", 30);
        engine::Prefs::save();
        app.loadScene("StartupScene");
        ASSERT_TRUE(app.stepUntil([] { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); },
                                  900));
        // The startup opens the game's first scene (a stub here); the tests start from there.
        app.stepUntil([this] { return !app.world().sceneLoadPending() && app.world().sceneName() != "StartupScene"; }, 120);
        app.step(2);
        gameOpened.reset();
    }
    void TearDown() override {
        shot.reset();
        engine::SpriteRegistry::shared().reset();
    }

    game::GameDataManager& data() { return *game::GameDataManager::Instance(); }
    const game::GameData& content() { return *data().GameData(); }

    // Stores a pack's level states (levels not listed keep their first state) and, when given,
    // the last played pack and level.
    void storePack(int pack, const std::vector<std::pair<int, game::LevelState>>& states) {
        auto& packs = data().PackProgressDataProvider();
        game::PackProgressData record = packs.LoadData(*content().GetPackData(pack));
        for (auto& [level, state] : states) record.SetStateMandatory(level, state);
        packs.ChangeData(record);
    }
    void storeLastPlayed(int pack, int level) {
        auto& games = data().GameProgressDataProvider();
        game::GameProgressData record = games.LoadData(content());
        record.SetLastPlayedLevelAndPack(pack, level);
        if (record.GetPackState(pack) == game::PackState::Closed) record.SetStateMandatory(pack, game::PackState::Opened);
        games.ChangeData(record);
    }

    // Opens the map as the other scenes do and runs until it is shown (the marker's hop and
    // any art popup may still be going on).
    void openMap(game::MapSceneParameters parameters, int frames = 600) {
        game::LoadDefaultMap(parameters);
        ASSERT_TRUE(app.stepUntil([this] { return sc() && sc()->MapShown(); }, frames));
    }
    game::MapSC* sc() {
        engine::Node* n = app.world().sceneName() == game::kMapSceneName ? app.find("MapScene") : nullptr;
        return n ? n->getComponent<game::MapSC>() : nullptr;
    }
    game::MapVC* map() { return sc() ? sc()->Map() : nullptr; }
    game::LevelBtnVC* button(int level) {
        game::MapVC* m = map();
        if (!m || level < 1 || level > static_cast<int>(m->LevelBtnVCs().size())) return nullptr;
        return m->LevelBtnVCs()[level - 1].get();
    }
    bool blocked() {
        engine::Node* b = app.find("Canvas/BlockTouch");
        return b && b->activeInHierarchy();
    }
    bool fadedIn() {
        engine::Node* f = app.find("Canvas/Fader");
        auto* img = f ? f->getComponent<engine::Image>() : nullptr;
        return img && !img->enabled;
    }
    // Runs until the map's cover is gone and the touches go through.
    void untilInteractive(int frames = 300) {
        ASSERT_TRUE(app.stepUntil([this] { return fadedIn() && !blocked(); }, frames));
    }

    testing_support::TestApp app;
    std::unique_ptr<testing_support::Screenshot> shot;
    std::optional<game::GameSceneParameters> gameOpened;
};

} // namespace map_test
