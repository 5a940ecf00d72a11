#include "map/MapScene.h"

#include "app/DirectStart.h"
#include "app/SceneFader.h"
#include "app/SceneFrame.h"
#include "assets/SafeAreaHelper.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/ScreenFill.h"
#include "engine/scene/SceneRegistry.h"
#include "map/ArtefactReceivingPopupVC.h"
#include "map/MapSC.h"
#include "map/MapsManager.h"
#include "services/ScreenReader.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/GamePopupTemplates.h"
#include "ui/PopupsController.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;
using Look = GamePopupLook;

using engine::build::stretched;

// The height of the bar across the top: the map scrolls below it, so no level ever hides
// under the back button or the ribbon.
constexpr float kTopBarHeight = 190;

// Back button at the top left, the pack's name on a ribbon in the middle, on a cream band
// across the whole window.
void buildTopBar(Node& canvas, MapSC& sc) {
    Node& safe = stretched(canvas, "TopBar");
    safe.addComponent<SafeAreaHelper>();

    // Its rounded corners lie off the window's sides and its top above the window; only its
    // lower edge and shadow show.
    Node& band = safe.addChild("Band");
    {
        auto& r = band.rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.anchoredPosition = {0, 120};
        r.sizeDelta = {0, kTopBarHeight + 120 + 14};
    }
    band.addComponent<engine::ScreenFill>();
    Node& panel = band.addChild("Panel");
    panel.rect().stretchToFill();
    panel.rect().sizeDelta = {120, 0};
    auto& look = panel.addComponent<engine::Image>();
    look.sprite = "ui/panel";
    look.type = engine::Image::Type::Sliced;
    look.raycastTarget = true;  // the bar is not a window onto the map: touches on it stop there

    Node& back = Look::Place(safe, "BackBtn", {128, 128}, {96, -92}, {0, 1});
    back.addComponent<engine::Image>().sprite = "maps/back";
    sc.backBtn = &back.addComponent<engine::Button>();
    ScreenReader::SpeakAs(back, "kFocusBack");

    Node& title = Look::Place(safe, "Title", {640, 150}, {40, -96}, {0.5f, 1});
    auto& ribbon = title.addComponent<engine::Image>();
    ribbon.sprite = "popups/ribbon";
    ribbon.type = engine::Image::Type::Sliced;
    ribbon.raycastTarget = false;
    auto& name = Look::Text(title, "PackName", "", 56, Look::kWhite, {420, 80}, {0, 16});
    name.wrap = false;
    name.outlineWidth = 3;
    name.outlineColor = Color::rgba8(176, 36, 52);
    name.shadowOffset = {0, -4};
    name.shadowColor = Color(0.45f, 0.05f, 0.1f, 0.5f);
    sc.packNameLabel = &name;
}

} // namespace

void BuildMapScene(Node& root) {
    BuildDirectStart(root);

    Node& canvas = SceneFrame::Canvas(root);

    Node& scene = root.addChild("MapScene");
    auto& sc = scene.addComponent<MapSC>();
    sc.enterMapSfx = SoundNames::kPopupOpen;

    // As wide as the window, so that the scenery beside the map's column shows and drags there
    // scroll the map too; below the top bar.
    Node& mapParent = stretched(canvas, "Map");
    mapParent.rect().pivot = {0.5f, 0};
    mapParent.rect().sizeDelta = {0, -kTopBarHeight};
    mapParent.addComponent<engine::ScreenFill>();
    auto& maps = scene.addComponent<MapsManager>();
    maps.parent = &mapParent;
    sc.mapsManager = &maps;

    buildTopBar(canvas, sc);

    // Above the map and its bar; the art popups stay above it, so they can be closed while the
    // map walks on by itself.
    sc.blockTouch = &SceneFrame::BlockTouches(canvas, "BlockTouch");

    PopupsController& popups = SceneFrame::PopupLayer(canvas, "Popups");
    GamePopupTemplates::AddTo(popups);
    popups.sceneSpecificPopups.push_back(ArtefactReceivingPopupVC::Template());
    sc.popupsController = &popups;

    // The scene opens covered and fades in once the map is in place.
    sc.sceneFader = &SceneFrame::CoveringFader(canvas);
}

void RegisterMapScene(engine::SceneRegistry& registry) { registry.add(kMapSceneName, BuildMapScene); }

} // namespace game
