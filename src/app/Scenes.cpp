#include "app/Scenes.h"

#include "app/DeviceEventsManager.h"
#include "assets/ScreenResolutionChangeNotifier.h"
#include "app/SceneFrame.h"
#include "app/StartupManager.h"
#include "assets/AtlasManager.h"
#include "assets/ResourseQualityPicker.h"
#include "assets/SpritesManager.h"
#include "content/GameDataManager.h"
#include "dev/BoardScene.h"
#include "dev/CheatScene.h"
#include "dev/MascotScene.h"
#include "dev/PopupsScene.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "map/MainMenuScene.h"
#include "map/MapScene.h"
#include "play/GameScene.h"
#include "services/FacebookManager.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesScreenVC.h"
#include "services/LocalGameService.h"
#include "services/ShareImageManager.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "settings/SettingsScene.h"
#include "settings/SoundsManager.h"
#include "ui/AgePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PrivacyPolicyPopupVC.h"
#include "worddb/WordsDatabaseManager.h"

namespace game {
namespace {

// A manager object of its own under `parent`, named after the manager.
template <typename Manager>
engine::Node& managerPrefab(engine::Node& parent, const char* name) {
    engine::Node& n = parent.addChild(name);
    n.addComponent<Manager>();
    return n;
}

engine::Node& deviceEventsManagerPrefab(engine::Node& parent) {
    return managerPrefab<DeviceEventsManager>(parent, "DeviceEventsManager");
}
// The share service and the social network's (empty) manager: singletons of the game that no
// screen calls yet, present for the run like the others.
engine::Node& shareImageManagerPrefab(engine::Node& parent) {
    return managerPrefab<ShareImageManager>(parent, "ShareImageManager");
}
engine::Node& facebookManagerPrefab(engine::Node& parent) {
    return managerPrefab<FacebookManager>(parent, "FacebookManager");
}

// What the player sees while the game starts: the game's name on its background, and the
// popup stack of the first-start prompts ("Canvas/Popups").
PopupsController& startupCanvas(engine::Node& root) {
    engine::Node& canvas = SceneFrame::Canvas(root);
    SceneFrame::Background(canvas, SceneFrame::kCream);  // the game scene's cream, so the change is calm

    engine::Node& logo = canvas.addChild("Logo");
    logo.rect().anchorMin = logo.rect().anchorMax = {0.5f, 0.5f};
    logo.rect().sizeDelta = {420, 420};
    logo.rect().anchoredPosition = {0, 180};
    auto& flower = logo.addComponent<engine::Image>();
    ResourseQualityPicker::Show(flower, "logo");
    flower.preserveAspect = true;
    flower.raycastTarget = false;
    engine::Node& name = canvas.addChild("Name");
    name.rect().anchorMin = name.rect().anchorMax = {0.5f, 0.5f};
    name.rect().sizeDelta = {900, 160};
    name.rect().anchoredPosition = {0, -110};
    auto& label = name.addComponent<engine::Label>();
    label.setText("Letterbloom");
    label.fontSize = 120;
    label.wrap = false;
    label.color = engine::Color::rgba8(255, 140, 60);
    label.outlineWidth = 5;
    label.outlineColor = engine::Color(1, 1, 1, 1);
    label.shadowOffset = {0, -6};
    label.shadowColor = engine::Color::rgba8(170, 80, 30, 110);

    PopupsController& popups = SceneFrame::CanvasPopups(canvas);
    popups.commonPopups.push_back(PrivacyPolicyPopupVC::Template());
    popups.commonPopups.push_back(AgePopupVC::Template());
    return popups;
}

void buildStartupScene(engine::Node& root) {
    // The art path, first so that it answers the first sprite the prompts ask for: the atlas
    // manager hands the engine the atlases of the screen's class, the sprites manager picks the
    // class of single pictures ("Res/SD", "Res/HD", "Res/SHD"). Both stay for the run.
    root.addChild("AtlasManager").addComponent<AtlasManager>();
    root.addChild("SpritesManager").addComponent<SpritesManager>(SpritesManager::GameFolders());
    // Checked every frame: a window being resized is laid out again in the next frame.
    root.addChild("ScreenResolutionChangeNotifier").addComponent<ScreenResolutionChangeNotifier>(0.0f);
    PopupsController& prompts = startupCanvas(root);
    engine::Node& n = root.addChild("StartupManager");
    auto& startup = n.addComponent<StartupManager>();
    startup.popupsController = &prompts;
    // Every manager the sequence initialises, then the always-present ones.
    startup.managerTemplates = {&LocalizationManager::CreateObject, &GameDataManager::CreateObject,
                                &SettingsManager::CreateObject,     &WordsDatabaseManager::CreateObject,
                                deviceEventsManagerPrefab,           &SoundsManager::Create,
                                &GameServicesManager::CreateObject, shareImageManagerPrefab,
                                facebookManagerPrefab};
    // The pack list; from there the player opens a pack's map and a level.
    startup.sceneToOpen = SceneType::MainMenuScene;
}

} // namespace

void RegisterScenes(engine::SceneRegistry& registry) {
    // The local game service shows its screens as the game's overlay screens.
    LocalGameService::screens = {
        [](std::optional<std::int64_t> best) { return GameServicesScreenVC::OpenLeaderboard(best) != nullptr; },
        [](const std::vector<LocalGameService::AchievementRow>& rows) {
            return GameServicesScreenVC::OpenAchievements(rows) != nullptr;
        }};
    registry.add(kStartupSceneName, buildStartupScene);
    RegisterMainMenuScene(registry);
    RegisterMapScene(registry);
    RegisterGameScene(registry);
    RegisterSettingsScene(registry);
    RegisterCheatScene(registry);
    // Development scenes: one subsystem each, for looking at it on its own.
    RegisterBoardScene(registry);
    RegisterPopupsScene(registry);
    RegisterMascotScene(registry);
}

} // namespace game
