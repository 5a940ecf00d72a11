/*
 * Runs the map scene of one pack, from reading the scene parameters to opening a level, another
 * pack's map or the main menu. StartRoutine loads content and progress through PrepareData, then
 * SetupMapVC asks for a map that comes back in MapVCDidLoaded. A frame later the map is set up,
 * and its callback SetupAnimatedElements sorts the arts into known and new ones and starts
 * ActionsAfterMapSetuped, which opens the fader and plays the marker and art animations in turn.
 * When there is no pack or no map, ShowWithoutMap opens the fader instead. The ways out share one
 * latch, ClaimSceneChange, so a tap, the back key and an automatic move cannot each start a scene
 * load.
 */
#include "map/MapSC.h"

#include "app/GameScenesManager.h"
#include "app/SceneFader.h"
#include "app/StartupManager.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "core/EnumNames.h"
#include "app/DeviceEventsManager.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/UiRenderer.h"
#include "map/ArtefactReceivingPopupVC.h"
#include "map/IAnimatedElement.h"
#include "map/MapVC.h"
#include "map/MapsManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressProviders.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "settings/MusicDirector.h"
#include "settings/SettingsManager.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "ui/PopupsController.h"

#include <string>

namespace game {

using engine::Log;

// The game:: prefix selects the free function; without it the name would resolve to this member,
// which would call itself without end.
void MapSC::LoadDefaultMap(const SceneParameters& parameters) { game::LoadDefaultMap(parameters); }

MapVC* MapSC::Map() const { return mapVC.get(); }

// The language is part of the key, so an art presented in one language is presented again in
// another. LocalizationManager is asked first, then GameDataManager, and English stands in when
// neither exists. Changing this format would orphan the stored flags and bring back popups the
// player has already seen.
std::string MapSC::ArtShownKey(const ArtConfig& art) {
    SystemLanguage language = SystemLanguage::English;
    if (LocalizationManager* l = LocalizationManager::Instance()) language = l->CurrentLanguage();
    else if (GameDataManager* m = GameDataManager::Instance()) language = m->CurrentLanguage();
    return art.Key() + "_" + std::string(enumName(language));
}

// --- life cycle ------------------------------------------------------------------------------

void MapSC::start() {
    if (engine::Button* b = backBtn.get()) {
        backTap_ = b->onClick.connect(engine::bindWeak(this, &MapSC::BackBtnTapped));
    }
    startRoutine(StartRoutine());
}

void MapSC::onEnable() {
    // Connected on enable and cut in onDisable, so a disabled controller does not react to the
    // back key.
    backKey_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect(engine::bindWeak(this, &MapSC::OnHardwareBackBtnTapped));
}

void MapSC::onDisable() { backKey_.disconnect(); }

engine::Routine MapSC::StartRoutine() {
    // Raised before the first wait, so no touch reaches the scene while startup and loading are
    // still running.
    if (engine::Node* b = blockTouch.get()) b->setActive(true);
    auto created = StartupManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(created);
    MusicDirector::Request(MusicMood::Calm);
    // Must follow the wait above, because the managers it reads are obtained through their
    // Instance() calls and may not exist earlier.
    if (!InitializeSceneWithParameters()) {
        ShowWithoutMap();
        co_return;
    }
    // The scene came in under its closed fader: the records were read in this frame, the map's
    // nodes are built in the next and set up in the one after (MapVCDidLoaded), so no single
    // frame carries the old scene's teardown, the records and a whole map at once.
    co_await engine::nextFrame();
    SetupMapVC();
}

bool MapSC::InitializeSceneWithParameters() {
    // An empty slot means that no caller left parameters, and the debug ones are used. The slot's
    // value is copied, because the slot is cleared below whether or not the preparation succeeded;
    // a leftover would otherwise steer the next start of this scene.
    sceneParameters = SceneParameterSlots::map ? *SceneParameterSlots::map : debugSceneParameters;
    const bool prepared = PrepareData();
    if (prepared) {
        // Relies on gameData and packData, which are set once PrepareData has returned true.
        CorrectGameProgressByChanges();
        WantMapPicturesSoon(packConfigData);
    }
    SceneParameterSlots::map.reset();
    return prepared;
}

void MapSC::WantMapPicturesSoon(int packNumber) {
    if (GameDataManager* manager = GameDataManager::Instance())
        if (manager->GameData() && manager->GameData()->GetPackData(packNumber))
            WantMapPicturesSoon(manager->GetPackConfigData(packNumber));
}

void MapSC::WantMapPicturesSoon(const PackConfigData& pack) {
    // One picture of each atlas page the map opens on is enough: the page is decoded whole.
    std::vector<std::string> pictures = pack.PieceOfMapAddresses();
    // These repeat the picture names that MapPrefabs::LevelButton gives its buttons; a name
    // changed there has to change here too, or the early request misses the picture.
    pictures.insert(pictures.end(), {"maps/level_closed", "maps/level_opened", "maps/level_completed", "maps/level_current",
                                     "maps/marker", "maps/back", "ui/lock"});
    for (const auto& art : pack.ArtConfigs()) pictures.push_back(art.MiniImgAddress());
    engine::UiRenderer::wantPicturesSoon(pictures);
}

// Fills the scene's fields from content and stored progress, and returns false when there is no
// content or no pack. The order matters: the pack number is settled first, because the
// configuration and the later steps are looked up by it.
bool MapSC::PrepareData() {
    SettingsManager* settings = SettingsManager::Instance();
    if (engine::EventSystem* events = engine::EventSystem::current(); events && settings)
        events->pixelDragThreshold = settings->AppConfigData().Common().ScrollRectDragBeginTreeshold();

    GameDataManager* manager = GameDataManager::Instance();
    if (!manager || !manager->GameData() || manager->GameData()->PacksCount() == 0) {
        Log::error("MapSC: no content to show a map of");
        return false;
    }
    gameData = manager->GameData();
    packData = gameData->GetPackData(sceneParameters.packNumber);
    if (!packData) {
        Log::error("MapSC: the content has no pack " + std::to_string(sceneParameters.packNumber));
        return false;
    }
    // The lookup may answer with a different pack than the one asked for. The parameters then take
    // over its number, so that the configuration, marker, level count and next pack all agree with
    // the map shown: if 9 was asked for and pack 1 came back, everything below works with 1.
    if (packData->PackNumber() != sceneParameters.packNumber) {
        Log::error("MapSC: no pack " + std::to_string(sceneParameters.packNumber) + "; showing pack " +
                   std::to_string(packData->PackNumber()));
        sceneParameters.packNumber = packData->PackNumber();
    }

    GameProgressDataProvider& games = manager->GameProgressDataProvider();
    PackProgressDataProvider& packs = manager->PackProgressDataProvider();
    gameProgressData = games.LoadData(*gameData);
    packProgressData = packs.LoadData(*packData);
    levelDataDict = packData->LevelDatasDict();
    packConfigData = manager->GetPackConfigData(sceneParameters.packNumber);
    if (engine::Label* l = packNameLabel.get()) l->setText(LocalizedText::T(packConfigData.NameKey()));
    // A configuration that is already set wins over the pack's own. It is held by a shared pointer
    // because LevelBtnTouched hands it on to the game scene.
    if (!levelConfigData) levelConfigData = std::make_shared<const LevelConfigData>(packConfigData.LevelConfig());

    // A record without any pack states is filled from the content and handed back to the provider,
    // so that the reconciliation that follows starts from the same data.
    if (gameProgressData.PackNumbersStatesDictionary().empty()) {
        gameProgressData.FillDataFromGameData(*gameData);
        games.ChangeData(gameProgressData);
    }
    if (packProgressData.LevelNumbersStatesDictionary().empty()) {
        packProgressData.FillDataFromPackData(*packData);
        packs.ChangeData(packProgressData);
    }
    // Taken after the filling above; taken earlier, it would be empty for a pack that had no
    // record yet.
    levelStatesDictionary = packProgressData.LevelNumbersStatesDictionary();
    return true;
}

void MapSC::CorrectGameProgressByChanges() {
    GameDataManager* manager = GameDataManager::Instance();
    if (!manager || !gameData) return;
    GameProgressDataProvider& games = manager->GameProgressDataProvider();
    PackProgressDataProvider& packs = manager->PackProgressDataProvider();
    // Counted before the reconciliation, because growth in this number is the sign that packs were
    // added. With 5 states before and 6 after, the fields are read again; with 5 and 5, they stay
    // as PrepareData left them.
    const std::size_t before = gameProgressData.PackNumbersStatesDictionary().size();
    ProgressReconciliation::CorrectGameProgressByChanges(games, packs, *gameData);
    if (games.Data().PackNumbersStatesDictionary().size() == before) return;
    // Packs were added, and this pack may be the one whose level 1 was just opened: show the
    // records as they now are, not as they were read a moment ago.
    gameProgressData = games.Data();
    packProgressData = packs.LoadData(*packData);
    levelStatesDictionary = packProgressData.LevelNumbersStatesDictionary();
}

void MapSC::SetupMapVC() {
    MapsManager* maps = mapsManager.get();
    if (!maps) {
        Log::error("MapSC: no maps manager");
        return;
    }
    // The result arrives through the callback, with null standing for a map that could not be
    // made.
    maps->Create(sceneParameters.packNumber, engine::bindWeak(this, &MapSC::MapVCDidLoaded));
}

void MapSC::MapVCDidLoaded(MapVC* map) {
    if (!map) {
        Log::error("MapSC: no map for pack " + std::to_string(sceneParameters.packNumber));
        ShowWithoutMap();
        return;
    }
    mapVC = map;
    startRoutine(SetupMapVCNextFrame());
}

engine::Routine MapSC::SetupMapVCNextFrame() {
    co_await engine::nextFrame();
    // Read again from the weak reference after the wait, since the map may have gone during that
    // frame.
    MapVC* map = mapVC.get();
    if (!map) co_return;
    // The second callback carries the start sequence on: the fader opens in the routine that
    // SetupAnimatedElements starts.
    map->Setup(
        packConfigData, levelStatesDictionary,
        engine::bindWeak(this, &MapSC::LevelBtnTouched),
        engine::bindWeak(this, &MapSC::SetupAnimatedElements));
}

// The fallback ending of the start sequence: it lifts the touch block and opens the fader, which
// ActionsAfterMapSetuped would otherwise do once the map is set up.
void MapSC::ShowWithoutMap() {
    // Nothing to play: the player can still leave.
    mapShown_ = true;
    if (engine::Node* b = blockTouch.get()) b->setActive(false);
    if (SceneFader* f = sceneFader.get()) f->FadeIn();
}

// --- arts --------------------------------------------------------------------------------------

void MapSC::SetupAnimatedElements(const std::vector<engine::WeakRef<IAnimatedElement>>& animatedElements) {
    SettingsManager* settings = SettingsManager::Instance();
    const bool showAll = settings && settings->DebugConfig().ShowReceiveArtPopups();
    const auto& arts = packConfigData.ArtConfigs();
    std::vector<engine::WeakRef<IAnimatedElement>> newestElements;
    std::vector<ArtConfig> newestArts;
    for (const auto& [levelNumber, state] : levelStatesDictionary) {
        // Looks for the art that belongs to this level. The index also picks the element, so the
        // map must list its elements in the order of ArtConfigs: with arts at levels 10 and 20,
        // level 20 gives index 1 and animatedElements[1].
        std::size_t index = 0;
        while (index < arts.size() && arts[index].LevelNumber() != levelNumber) ++index;
        if (index == arts.size()) continue;
        if (state != LevelState::Completed && !showAll) continue;
        const ArtConfig& art = arts[index];
        const std::string key = ArtShownKey(art);
        // In the debug mode the flag is cleared first, so the art counts as new on every visit,
        // even if its level is not completed.
        if (showAll) PlayerPrefsHelper::SetBool(key, false);
        // A missing element becomes null and is still added below, which keeps the two lists of
        // new arts the same length and paired by index.
        engine::WeakRef<IAnimatedElement> element = index < animatedElements.size() ? animatedElements[index] : nullptr;
        if (PlayerPrefsHelper::GetBool(key, false)) {
            if (IAnimatedElement* e = element.get()) {
                // An art presented on an earlier visit appears with no show-up time and no popup.
                e->SetShowUpTime(0);
                e->startRoutine(e->ShowUp(true));
            }
        } else {
            newestElements.push_back(element);
            newestArts.push_back(art);
        }
        // Written before the popup shows: leaving the scene during it counts as presented.
        PlayerPrefsHelper::SetBool(key, true);
        engine::Prefs::save();
    }
    // Started even when both lists are empty, because this routine also lifts the touch block and
    // opens the fader.
    startRoutine(ActionsAfterMapSetuped(std::move(newestElements), std::move(newestArts)));
}

// The lists are taken by value: the routine goes on after its caller has returned, and references
// to the caller's locals would dangle.
engine::Routine MapSC::ActionsAfterMapSetuped(std::vector<engine::WeakRef<IAnimatedElement>> newestAnimatedElements,
                                              std::vector<ArtConfig> newestArts) {
    mapShown_ = true;
    if (SoundsManager* sounds = SoundsManager::Instance(); sounds && !enterMapSfx.empty())
        if (auto sfx = SoundConfig::Load(enterMapSfx); sfx && !sfx->audioClips.empty())
            sounds->PlaySoundEffect(sfx->audioClips.front(), false, true, false, std::nullopt);
    // The block stays up when the scene is going to move on by itself, so that touches do not
    // interfere with the marker's walk or the automatic start.
    if (engine::Node* b = blockTouch.get())
        b->setActive(sceneParameters.showAnimationMoveToNextLevel || sceneParameters.autoLoadFirstLevel);
    // A last played level is remembered for one pack. If that is level 12 of pack 3, the map of
    // pack 3 puts the marker at 12 and the map of any other pack puts it at 1.
    const int markerLevel = sceneParameters.packNumber == gameProgressData.LastPlayedPackNumber()
                                ? gameProgressData.LastPlayedLevelNumber()
                                : 1;
    Log::message("level =" + std::to_string(markerLevel));
    if (MapVC* map = mapVC.get()) {
        map->ActivateCurrentMarkerImage(markerLevel);
        map->ScrollToMarker();
    }
    // Comes after the marker and scroll calls, which are thus made while the fader is still
    // closed.
    if (SceneFader* f = sceneFader.get()) f->FadeIn();

    // The steps from here on are awaited one after another, so the popups wait for the marker's
    // hop, and the walk to the next level waits until the last popup has closed.
    engine::Routine hop = AnimateShowUpMarker();
    co_await std::move(hop);
    engine::Routine arts = TryShowingReceivingArtefacts(std::move(newestAnimatedElements), std::move(newestArts));
    co_await std::move(arts);
    engine::Routine move = TryShowAnimationMoveMarkerToNextLevel();
    co_await std::move(move);
    engine::Routine autoLoad = TryAutoLoadFirstLevel();
    co_await std::move(autoLoad);
}

engine::Routine MapSC::AnimateShowUpMarker() {
    MapVC* map = mapVC.get();
    if (!map) co_return;
    engine::Routine hop = map->PlayMarkerShowUpAnimation();
    co_await std::move(hop);
}

engine::Routine MapSC::TryShowingReceivingArtefacts(std::vector<engine::WeakRef<IAnimatedElement>> newestAnimatedElements,
                                                    std::vector<ArtConfig> newestArts) {
    for (std::size_t i = 0; i < newestArts.size(); ++i) {
        const ArtConfig& art = newestArts[i];
        PopupsController* popups = popupsController.get();
        ArtefactReceivingPopupVC* popup = popups ? popups->Create<ArtefactReceivingPopupVC>() : nullptr;
        // A missing popup is logged and skipped; the art's element is still shown on the map
        // below.
        if (!popup) {
            Log::error("MapSC: no art popup to present " + art.Key());
        } else {
            MapVC* map = mapVC.get();
            popup->Setup(LocalizedText::T(art.Key()), map ? map->GetArtImage(art.LevelNumber()) : nullptr, nullptr);
            engine::WeakRef<ArtefactReceivingPopupVC> shown(popup);
            // A tap on the background can close the popup once this callback has run. The weak
            // reference covers a popup that has gone by then.
            popup->Show([shown] {
                if (ArtefactReceivingPopupVC* p = shown.get()) p->SetHideOnBgTapEnabled(true);
            });
            // The weak reference empties when the popup is destroyed. Waiting for that keeps
            // several new arts from stacking their popups.
            auto closed = engine::until([shown] { return !shown.get(); });
            co_await std::move(closed);
        }
        IAnimatedElement* element = i < newestAnimatedElements.size() ? newestAnimatedElements[i].get() : nullptr;
        // Fetched again, because the map may have gone while the popup was open.
        MapVC* map = mapVC.get();
        if (element && map) {
            // The scroll goes first, so that the element shows up where the player is looking.
            map->ScrollToPosition(element->GetAnchoredPosition());
            engine::Routine showUp = element->ShowUp(true);
            co_await std::move(showUp);
        }
    }
    co_await engine::nextFrame();
}

// --- passing on ----------------------------------------------------------------------------------

engine::Routine MapSC::TryShowAnimationMoveMarkerToNextLevel() {
    if (!sceneParameters.showAnimationMoveToNextLevel) co_return;
    MapVC* map = mapVC.get();
    if (!map || !gameData) co_return;
    const int marker = map->MarkerLevelNumber();
    // With 45 levels, a marker at 44 walks on and level 45 opens. A marker at 45 has no next
    // level, so it fades out and the next pack's map is loaded, or pack 1 after the last pack.
    if (marker < gameData->GetLevelsCount(sceneParameters.packNumber)) {
        engine::Routine walk = map->MoveMarker();
        co_await std::move(walk);
        // Uses the number read before the walk, since the walk may change what MarkerLevelNumber
        // returns.
        LevelBtnTouched(marker + 1);
    } else {
        engine::Routine fade = map->SmoothlyHideMarker();
        co_await std::move(fade);
        const int next = gameData->PackExist(sceneParameters.packNumber + 1) ? sceneParameters.packNumber + 1 : 1;
        if (ClaimSceneChange()) LoadDefaultMap({next, false, true});
    }
}

engine::Routine MapSC::TryAutoLoadFirstLevel() {
    if (!sceneParameters.autoLoadFirstLevel) co_return;
    // The back key still works during this second. If it is pressed, it claims the scene change
    // first and the level request below is ignored.
    co_await engine::seconds(1.0f);
    LevelBtnTouched(1);
}

// The first caller gets true and later ones get false. Call it directly before a load, once
// nothing else can fail, because a claim that leads to no load would block the other ways out.
bool MapSC::ClaimSceneChange() {
    if (sceneChangeRequested_) {
        Log::message("MapSC: a scene is already being opened; the request is ignored");
        return false;
    }
    sceneChangeRequested_ = true;
    return true;
}

void MapSC::LevelBtnTouched(int levelNumber) {
    Log::message("LevelBtnTouched levelNumber = " + std::to_string(levelNumber));
    // Checked before the claim, so a request for a level that does not exist leaves the player
    // free to choose another or go back.
    auto it = levelDataDict.find(levelNumber);
    if (it == levelDataDict.end() || !it->second) {
        Log::error("MapSC: pack " + std::to_string(sceneParameters.packNumber) + " has no level " + std::to_string(levelNumber));
        return;
    }
    if (!ClaimSceneChange()) return;
    GameSceneParameters parameters;
    parameters.packNumber = it->second->PackNumber();
    parameters.levelNumber = it->second->LevelNumber();
    parameters.levelConfigData = levelConfigData;
    LoadStandartLevel(parameters);
}

void MapSC::BackBtnTapped() {
    if (!ClaimSceneChange()) return;
    GameScenesManager::Load(SceneType::MainMenuScene);
}

void MapSC::OnHardwareBackBtnTapped() {
    PopupsController* popups = popupsController.get();
    // With a popup open, the key does not leave the scene. A missing popups controller counts as
    // no popup.
    if (popups && popups->HasActivePopup()) return;
    BackBtnTapped();
}

} // namespace game
