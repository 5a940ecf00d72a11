#pragma once
#include "engine/core/Math.h"

#include <array>
#include <vector>

namespace game {

// One joint of a map's trail: the point and its handle (the handle before the joint is the
// mirror image), in map units: x from the map's left edge, y from its bottom edge.
struct MapTrailJoint {
    float x = 0, y = 0;
    float handleX = 0, handleY = 0;
};

// What the map resource of one theme is built from. The map pictures under data/art/maps are
// drawn from the same numbers (data/art/maps/layout.json; a test keeps them in step): the
// level buttons stand on the trail the pictures show, and the scenery leaves room for the art
// elements.
struct MapThemeLayout {
    int themeId = 0;
    std::vector<MapTrailJoint> joints;
    float firstLevelDistance = 0;  // along the trail, where level 1 stands
    float lastLevelDistance = 0;   // where the last level stands; the others evenly between
    std::array<engine::Vec2, 3> arts{};  // middles of the art elements, in map units
};

// The five themes of the level maps (meadow, forest, beach, snow, sunset).
class MapThemes {
public:
    static constexpr float kMapWidth = 1080;
    static constexpr float kMapHeight = 7680;
    static constexpr int kPiecesCount = 4;
    static constexpr int kThemesCount = 5;

    // The layout of a theme id, or null.
    static const MapThemeLayout* Find(int themeId);
    static const std::vector<MapThemeLayout>& All();
};

} // namespace game
