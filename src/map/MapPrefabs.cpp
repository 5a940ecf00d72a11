#include "map/MapPrefabs.h"

#include "engine/node/Button.h"
#include "engine/node/Focusable.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/ScrollRect.h"
#include "map/AnimatedElementOnMap.h"
#include "map/LevelBtnVC.h"
#include "map/MapThemes.h"
#include "map/MapVC.h"
#include "map/MapsManager.h"
#include "map/SplineArcLengthTable.h"
#include "map/ZRBezierSpline.h"
#include "services/ScreenReader.h"

#include <cmath>
#include <map>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

Node& stretched(Node& parent, const std::string& name, Vec2 pivot) {
    Node& n = parent.addChild(name);
    n.rect().stretchToFill();
    n.rect().pivot = pivot;
    return n;
}

// Trail points in the buttons' container space (x from the map's middle, y from its bottom).
Vec2 toContainer(float x, float y) { return {x - MapThemes::kMapWidth * 0.5f, y}; }

void buildTrail(ZRBezierSpline& spline, const MapThemeLayout& layout) {
    spline.points.clear();
    spline.modes.clear();
    const auto& joints = layout.joints;
    for (std::size_t k = 0; k < joints.size(); ++k) {
        const auto& j = joints[k];
        const Vec2 p = toContainer(j.x, j.y);
        const Vec2 h{j.handleX, j.handleY};
        if (k > 0) spline.points.push_back(engine::Vec3(p - h));
        spline.points.push_back(engine::Vec3(p));
        if (k + 1 < joints.size()) spline.points.push_back(engine::Vec3(p + h));
        spline.modes.push_back(ControlPointMode::Mirrored);
    }
}

// The scenery beside the map, seen in windows wider than the map's column: tiles of the theme's
// side pictures scrolling with the map, left and right, stacked over the map's height. Two
// columns a side reach the edges of the widest windows; the outer column is the other side's
// tile (the mirror image of the inner one), so the tiles join without a seam. Off screen they
// are not drawn.
void buildSides(Node& content, const MapThemeLayout& layout) {
    const std::string theme = "maps/theme_" + std::to_string(layout.themeId);
    // The beach's sea runs along the map's right edge, so its right side is open sea.
    const bool seaOnTheRight = layout.themeId == 3;
    Node& sides = stretched(content, "Sides", {0.5f, 0});
    const int rows = static_cast<int>(std::ceil(MapThemes::kMapHeight / MapPrefabs::kSideTileSize.y));
    for (int side : {-1, 1})
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < rows; ++row) {
                Node& tile = sides.addChild("Side_" + std::to_string(side) + "_" + std::to_string(column) + "_" + std::to_string(row));
                auto& r = tile.rect();
                r.anchorMin = r.anchorMax = {0.5f, 0};
                r.pivot = {0.5f, 0};
                const float x = MapThemes::kMapWidth * 0.5f + MapPrefabs::kSideTileSize.x * (static_cast<float>(column) + 0.5f);
                r.anchoredPosition = {static_cast<float>(side) * x, MapPrefabs::kSideTileSize.y * static_cast<float>(row)};
                r.sizeDelta = MapPrefabs::kSideTileSize;
                const bool sea = side > 0 && seaOnTheRight;
                const bool leftTile = (side < 0) == (column == 0);
                auto& img = tile.addComponent<engine::Image>();
                img.sprite = theme + (sea ? "/side_sea" : leftTile ? "/side_left" : "/side_right");
                img.raycastTarget = false;
            }
}

} // namespace

std::vector<float> MapPrefabs::LevelDistances(const MapThemeLayout& layout, int levelsCount) {
    std::vector<float> out;
    if (levelsCount <= 0) return out;
    // Dividing by the count less one puts the first and last levels exactly on the two ends: from
    // 100 to 500 with 5 levels the step is 100. A single level gets step 0 and stands at the first
    // distance, which also avoids a division by zero.
    const float step = levelsCount > 1 ? (layout.lastLevelDistance - layout.firstLevelDistance) / static_cast<float>(levelsCount - 1) : 0;
    for (int i = 0; i < levelsCount; ++i) out.push_back(layout.firstLevelDistance + step * static_cast<float>(i));
    return out;
}

Node& MapPrefabs::LevelButton(Node& container, int levelNumber, Vec2 position) {
    Node& n = container.addChild("LevelBtn_" + std::to_string(levelNumber));
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.sizeDelta = {kButtonSize, kButtonSize};
    auto& main = n.addComponent<engine::Image>();
    main.sprite = "maps/level_closed";
    auto& button = n.addComponent<engine::Button>();
    button.targetGraphic = &main;
    button.interactable = false;
    button.pressedScale = 0.9f;
    // A closed level is drawn by its own stone picture, not by a faded button.
    button.disabledColor = Color(1, 1, 1, 1);
    // Tab follows the path, level by level, after the map's other buttons.
    ScreenReader::SpeakAs(n, [levelNumber] { return ScreenReader::Phrase("kLevelNumber", {std::to_string(levelNumber)}); });
    n.getComponent<engine::Focusable>()->tabOrder = levelNumber;

    // The token's face sits a little above the picture's middle (its rim is below it).
    Node& labelNode = n.addChild("Label");
    labelNode.rect().stretchToFill();
    labelNode.rect().anchoredPosition = {0, 5};
    auto& label = labelNode.addComponent<engine::Label>();
    label.fontSize = 64;
    label.wrap = false;
    label.outlineWidth = 3;
    label.outlineColor = Color(0.25f, 0.12f, 0.05f, 0.45f);
    label.shadowOffset = {0, -4};
    label.shadowColor = Color(0.2f, 0.08f, 0.02f, 0.35f);
    label.setText(std::to_string(levelNumber));
    labelNode.setActive(false);

    Node& childNode = n.addChild("Child");
    childNode.rect().anchoredPosition = {0, 5};
    auto& child = childNode.addComponent<engine::Image>();
    child.raycastTarget = false;
    child.preserveAspect = true;
    child.sprite = "ui/lock";
    childNode.setSize({78, 78});
    childNode.setActive(false);

    // The pin's tip stands in the token's upper half, and the pin is small enough that its head
    // stays clear of the next level's token, which is only a token's width further on.
    Node& markerNode = n.addChild("Marker");
    markerNode.rect().anchoredPosition = {0, 90};
    markerNode.setSize({76, 101});
    auto& marker = markerNode.addComponent<engine::Image>();
    marker.sprite = "maps/marker";
    marker.raycastTarget = false;
    markerNode.setActive(false);

    auto& vc = n.addComponent<LevelBtnVC>();
    vc.mainImage = &main;
    vc.btn = &button;
    vc.levelLabel = &label;
    vc.childImage = &child;
    vc.markerImg = &markerNode;
    vc.defaultChildImgSize = 78;
    vc.closedImg = "maps/level_closed";
    vc.lockImg = "ui/lock";
    vc.openedImg = "maps/level_opened";
    vc.completedImg = "maps/level_completed";
    vc.currentMarkerImg = "maps/level_current";
    vc.closedColor = Color::rgba8(236, 230, 220);
    vc.openedColor = Color(1, 1, 1);
    vc.completedColor = Color(1, 1, 1);
    return n;
}

Node& MapPrefabs::Map(Node& parent, const MapThemeLayout& layout) {
    const std::string theme = "maps/theme_" + std::to_string(layout.themeId);
    Node& root = stretched(parent, MapsManager::ResourceName(layout.themeId).substr(5), {0.5f, 0.5f});
    // Catches the drags; clear, because the map's pictures cover the whole view and a
    // full-screen fill under them would cost a screen of drawing every frame.
    auto& dragArea = root.addComponent<engine::Image>();
    dragArea.color = Color(0, 0, 0, 0);

    Node& content = root.addChild("Content");
    auto& cr = content.rect();
    cr.anchorMin = cr.anchorMax = {0.5f, 0};
    cr.pivot = {0.5f, 0};
    cr.sizeDelta = {MapThemes::kMapWidth, MapThemes::kMapHeight};

    buildSides(content, layout);
    Node& background = stretched(content, "Background", {0.5f, 0});
    Node& elements = stretched(content, "AnimatedElements", {0.5f, 0});
    for (int k = 0; k < static_cast<int>(layout.arts.size()); ++k) {
        Node& e = elements.addChild("Art_" + std::to_string(k + 1));
        auto& r = e.rect();
        r.anchorMin = r.anchorMax = {0.5f, 0};
        r.anchoredPosition = toContainer(layout.arts[k].x, layout.arts[k].y);
        r.sizeDelta = {kArtElementSize, kArtElementSize};
        auto& img = e.addComponent<engine::Image>();
        img.sprite = theme + "/art_" + std::to_string(k + 1);
        img.raycastTarget = false;
        e.addComponent<BreathingElementOnMap>();
    }

    Node& buttons = stretched(content, "LevelBtns", {0.5f, 0});
    buttons.addComponent<engine::FocusPath>();  // the arrows walk the path level by level
    auto& spline = buttons.addComponent<ZRBezierSpline>();
    buildTrail(spline, layout);
    const SplineArcLengthTable table(spline);
    const std::vector<float> distances = LevelDistances(layout, kLevelsOnMap);
    for (int i = 0; i < kLevelsOnMap; ++i)
        LevelButton(buttons, i + 1, spline.GetLocalPoint(table.ParameterAtDistance(distances[i])).xy());

    auto& scroll = root.addComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    scroll.scrollBar = engine::ScrollRect::ScrollBar::Hidden;  // a path to walk, not a list

    auto& map = root.addComponent<MapVC>();
    map.parentForSplittedBackgroundImage = &background;
    map.bgImgPreferredSize = {MapThemes::kMapWidth, MapThemes::kMapHeight};
    map.bgImgPiecesSize = MapThemes::kMapWidth;
    map.animatedElementsParent = &elements;
    map.levelBtnsContainer = &buttons;
    map.content = &content;
    map.scrollRect = &scroll;
    map.trail = &spline;
    map.levelDistances = distances;
    map.moveTime = 1.0f;
    map.alphaTime = 1.0f;
    return root;
}

const engine::Prefab* MapPrefabs::Find(const std::string& resourceName) {
    // Built on the first call and kept for the run, which is why a pointer into it may be handed
    // out. The builders capture the address of a layout and not a copy, so the layouts have to
    // stay in place as long as the builders are used.
    static const std::map<std::string, engine::Prefab> prefabs = [] {
        std::map<std::string, engine::Prefab> m;
        for (const MapThemeLayout& layout : MapThemes::All()) {
            const MapThemeLayout* l = &layout;
            m[MapsManager::ResourceName(layout.themeId)] = [l](Node& parent) -> Node& { return Map(parent, *l); };
        }
        return m;
    }();
    auto it = prefabs.find(resourceName);
    return it == prefabs.end() ? nullptr : &it->second;
}

} // namespace game
