/*
 * Stores a scene's parameters in their slot before loading it, because Load carries only the scene
 * type.
 */
#include "app/SceneParameters.h"

#include "app/GameScenesManager.h"

namespace game {

void LoadStandartLevel(const GameSceneParameters& sceneParameters) {
    SceneParameterSlots::game = sceneParameters;
    GameScenesManager::Load(SceneType::GameScene);
}

void LoadDefaultMap(const MapSceneParameters& sceneParameters) {
    SceneParameterSlots::map = sceneParameters;
    GameScenesManager::Load(SceneType::MapScene);
}

} // namespace game
