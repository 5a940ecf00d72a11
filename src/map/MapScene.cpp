#include "map/MapScene.h"

#include "app/DirectStart.h"
#include "app/SceneFader.h"
#include "app/SceneFrame.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "assets/SafeAreaHelper.h"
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

// Back button at the top left, the pack's name on a ribbon in the middle.
void buildTopBar(Node& canvas, MapSC& sc) {
    Node& safe = stretched(canvas, "TopBar");
    safe.addComponent<SafeAreaHelper>();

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

    Node& mapParent = stretched(canvas, "Map");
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
