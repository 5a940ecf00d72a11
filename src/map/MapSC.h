#pragma once
#include "content/PackConfigData.h"
#include "core/SceneParameters.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "progress/ProgressRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

class ArtConfig;
class GameData;
class IAnimatedElement;
class LevelData;
class MapsManager;
class MapVC;
class PackData;
class PopupsController;
class SceneFader;

// Controller of the map scene ("MapScene"): the level map of one pack. It prepares the pack's
// progress, brings the game progress in line with the content, builds the pack's map, presents
// the arts earned since the last visit, hops the marker on the current level and, when asked,
// walks it to the next level and opens that level (or, after a pack's last level, opens the
// next pack's map, which opens its first level by itself).
class MapSC : public engine::Behaviour {
public:
    using SceneParameters = MapSceneParameters;

    // Scene values.
    engine::WeakRef<SceneFader> sceneFader;
    engine::WeakRef<engine::Node> blockTouch;
    // The star thresholds handed to every level opened from here; none: the pack's own.
    std::shared_ptr<const LevelConfigData> levelConfigData;
    engine::WeakRef<MapsManager> mapsManager;
    engine::WeakRef<PopupsController> popupsController;
    engine::WeakRef<engine::Button> backBtn;
    engine::WeakRef<engine::Label> packNameLabel;  // the pack's name, from its configuration
    std::string enterMapSfx;  // a sound of the catalogue; its first clip plays as the map shows
    SceneParameters debugSceneParameters;  // when the scene starts with an empty slot

    // Fills the map's parameter slot and loads "MapScene".
    static void LoadDefaultMap(const SceneParameters& sceneParameters);

    // Asks the renderer to decode the pages of the pack's map (its pieces, tokens, art
    // thumbnails) ahead, on the worker: called by a scene about to open the map, so the pages
    // come while it fades out; the map asks again when it starts.
    static void WantMapPicturesSoon(int packNumber);
    static void WantMapPicturesSoon(const PackConfigData& pack);

    // Opens the game scene for a level of this pack. Only the first scene change the map asks
    // for goes ahead (a second tap during the fade is ignored).
    void LevelBtnTouched(int levelNumber);
    // Back to "MainMenuScene".
    void BackBtnTapped();
    void OnHardwareBackBtnTapped();

    const SceneParameters& Parameters() const { return sceneParameters; }
    MapVC* Map() const;
    // True once the after-setup sequence has started (the map is shown and playable).
    bool MapShown() const { return mapShown_; }
    // The key under which it is stored that an art was presented in the current language.
    static std::string ArtShownKey(const ArtConfig& art);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine StartRoutine();
    bool InitializeSceneWithParameters();
    bool PrepareData();
    void CorrectGameProgressByChanges();
    void SetupMapVC();
    void MapVCDidLoaded(MapVC* map);
    engine::Routine SetupMapVCNextFrame();
    void SetupAnimatedElements(const std::vector<engine::WeakRef<IAnimatedElement>>& animatedElements);
    engine::Routine ActionsAfterMapSetuped(std::vector<engine::WeakRef<IAnimatedElement>> newestAnimatedElements,
                                           std::vector<ArtConfig> newestArts);
    engine::Routine AnimateShowUpMarker();
    engine::Routine TryShowingReceivingArtefacts(std::vector<engine::WeakRef<IAnimatedElement>> newestAnimatedElements,
                                                 std::vector<ArtConfig> newestArts);
    engine::Routine TryShowAnimationMoveMarkerToNextLevel();
    engine::Routine TryAutoLoadFirstLevel();
    void ShowWithoutMap();
    bool ClaimSceneChange();

    SceneParameters sceneParameters;
    std::map<std::int32_t, std::shared_ptr<const LevelData>> levelDataDict;
    std::shared_ptr<const GameData> gameData;
    std::shared_ptr<const PackData> packData;
    GameProgressData gameProgressData;
    PackProgressData packProgressData;
    InsertionOrderedMap<std::int32_t, LevelState> levelStatesDictionary;
    PackConfigData packConfigData;
    engine::WeakRef<MapVC> mapVC;
    bool mapShown_ = false;
    bool sceneChangeRequested_ = false;
    engine::ScopedConnection backKey_;
    engine::ScopedConnection backTap_;
};

} // namespace game
