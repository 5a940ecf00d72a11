#include "app/Scenes.h"

#include "app/DeviceEventsManager.h"
#include "app/StartupManager.h"
#include "board/BoardScene.h"
#include "engine/node/Node.h"
#include "content/GameDataManager.h"
#include "engine/scene/SceneRegistry.h"
#include "play/GameScene.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "worddb/WordsDatabaseManager.h"
#include "settings/SoundsManager.h"
#include "ui/CheatScene.h"
#include "ui/PopupsScene.h"
#include "mascot/MascotScene.h"

namespace game {
namespace {

engine::Node& deviceEventsManagerPrefab(engine::Node& parent) {
    engine::Node& n = parent.addChild("DeviceEventsManager");
    n.addComponent<DeviceEventsManager>();
    return n;
}

void buildStartupScene(engine::Node& root) {
    engine::Node& n = root.addChild("StartupManager");
    auto& startup = n.addComponent<StartupManager>();
    // Every manager the sequence initialises, then the always-present ones.
    startup.managerTemplates = {&LocalizationManager::CreateObject, &GameDataManager::CreateObject,
                                &SettingsManager::CreateObject,     &WordsDatabaseManager::CreateObject,
                                deviceEventsManagerPrefab,           &SoundsManager::Create};
    // Until the pack list and the map exist, the game opens the last played level.
    startup.sceneToOpen = SceneType::GameScene;
}

} // namespace

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.add(kStartupSceneName, buildStartupScene);
    RegisterGameScene(registry);
    RegisterCheatScene(registry);
    // Development scenes: one subsystem each, for looking at it on its own.
    RegisterBoardScene(registry);
    RegisterPopupsScene(registry);
    RegisterMascotScene(registry);
}

} // namespace game
