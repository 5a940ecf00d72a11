/*
 * Keeps a one-step scene history in static state and opens scenes by name, fading out first when
 * the current scene has an active fader. The two level and map helpers fill their parameter slot
 * before loading, so the data is there when the new scene is built.
 */
#include "app/GameScenesManager.h"

#include "app/SceneFader.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/World.h"

#include <string>

namespace game {

void GameScenesManager::Load(SceneType gameSceneType) {
    prevScene = currentScene;
    currentScene = gameSceneType;
    ScenesHelper::Open(gameSceneType);
}

// Calling this twice returns to the start: from previous A and current B it opens A and leaves B
// as the previous scene.
void GameScenesManager::LoadPrevScene() { Load(prevScene); }

void GameScenesManager::Reset() {
    prevScene = SceneType::None;
    currentScene = SceneType::MainMenuScene;
}

void LoadStandartLevel(const GameSceneParameters& sceneParameters) {
    SceneParameterSlots::game = sceneParameters;
    GameScenesManager::Load(SceneType::GameScene);
}

void LoadDefaultMap(const MapSceneParameters& sceneParameters) {
    SceneParameterSlots::map = sceneParameters;
    GameScenesManager::Load(SceneType::MapScene);
}

void ScenesHelper::Open(SceneType sceneType) {
    std::string name(enumName(sceneType));
    if (sceneType == SceneType::None || name.empty()) {
        engine::Log::error("ScenesHelper: no scene to open for " + std::to_string(static_cast<int>(sceneType)));
        return;
    }
    // Only the scene's own fader covers a change: one in the persistent objects does not count.
    SceneFader* fader = engine::World::current().sceneRoot().getComponentInChildren<SceneFader>(true);
    if (fader && fader->node().activeInHierarchy()) {
        // The name is captured by value because the callback runs frames later, after Open() has
        // returned.
        fader->FadeScene([name] { engine::World::current().loadScene(name); });
        return;
    }
    engine::World::current().loadScene(name);
}

} // namespace game
