/*
 * Builds a still picture of a level, adds the stack with the game popup templates after it, and
 * leaves the opening of popups to PopupsSceneSC. The backdrop's star and tile images take no taps.
 */
#include "dev/PopupsScene.h"

#include "app/DeviceEventsManager.h"
#include "app/SceneFrame.h"
#include "dev/PopupsSceneSC.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/GamePopupLook.h"
#include "ui/GamePopupTemplates.h"
#include "ui/PopupsController.h"

#include <string>

namespace game {
namespace {

using engine::Node;
using Look = GamePopupLook;

// What a level looks like behind its popups: a header with its stars, the letters.
void backdrop(Node& canvas) {
    SceneFrame::PictureBackground(canvas, "background");

    auto& title = Look::Text(canvas, "Level", "Letterbloom", 72, Look::kInk, {900, 110}, {0, -150});
    title.node().rect().anchorMin = title.node().rect().anchorMax = {0.5f, 1};
    title.shadowOffset = {0, -4};
    title.shadowColor = engine::Color(1, 1, 1, 0.8f);

    for (int i = 0; i < 3; ++i) {
        Node& star = Look::Place(canvas, "Star" + std::to_string(i), {96, 96}, {(i - 1) * 110.0f, -270}, {0.5f, 1});
        auto& s = star.addComponent<engine::Image>();
        s.sprite = i < 2 ? "ui/star_filled" : "ui/star_empty";
        s.raycastTarget = false;
    }
    const std::string letters = "BLOOMS";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Centres the row for a word of any length: six letters give offsets from (0 - 2.5) * 150
        // = -375 up to 375.
        float x = (static_cast<float>(i) - (letters.size() - 1) * 0.5f) * 150;
        Node& t = Look::Place(canvas, std::string("Tile") + letters[i], {136, 136}, {x, 300}, {0.5f, 0});
        t.addComponent<engine::Image>().sprite = "ui/tile";
        t.getComponent<engine::Image>()->raycastTarget = false;
        Look::Text(t, "Letter", std::string(1, letters[i]), 72, Look::kInk, {120, 120}, {0, 4}).wrap = false;
    }
}

void buildPopupsScene(Node& root) {
    // Opened on its own, the scene has no device events object yet; an existing one is kept and
    // not doubled.
    if (!DeviceEventsManager::Instance()) root.addChild("DeviceEvents").addComponent<DeviceEventsManager>();

    Node& canvas = SceneFrame::Canvas(root);
    backdrop(canvas);

    PopupsController& popups = SceneFrame::CanvasPopups(canvas);
    GamePopupTemplates::AddTo(popups);

    auto& sc = canvas.addComponent<PopupsSceneSC>();
    // Set while the scene is being built, since the controller's routine logs an error and stops
    // if it finds no stack.
    sc.popupsController = &popups;
}

} // namespace

void RegisterPopupsScene(engine::SceneRegistry& registry) { registry.add("PopupsScene", buildPopupsScene); }

} // namespace game
