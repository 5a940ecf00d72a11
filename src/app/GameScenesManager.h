#pragma once
#include "core/SceneParameters.h"
#include "core/SceneType.h"

namespace game {

// Scene history, and the way every scene but the settings opens the next one.
class GameScenesManager {
public:
    static inline SceneType prevScene = SceneType::None;
    static inline SceneType currentScene = SceneType::MainMenuScene;

    // prevScene <- currentScene, currentScene <- sceneType, then ScenesHelper::Open.
    static void Load(SceneType gameSceneType);
    static void LoadPrevScene();
    // Program start and tests.
    static void Reset();
};

// Fill the slot and load the scene.
void LoadStandartLevel(const GameSceneParameters& sceneParameters);
void LoadDefaultMap(const MapSceneParameters& sceneParameters);

// Opens a scene, through the current scene's fader when it has one.
class ScenesHelper {
public:
    static void Open(SceneType sceneType);
};

} // namespace game
