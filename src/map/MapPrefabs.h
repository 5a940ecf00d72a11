#pragma once
#include "engine/core/Math.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace game {

struct MapThemeLayout;

// The map resources: one prefab builder per theme, found by resource name
// ("Maps/pack_<id>_MapVC"), and the level button they are made of.
class MapPrefabs {
public:
    static constexpr int kLevelsOnMap = 45;
    static constexpr float kButtonSize = 176;
    static constexpr float kArtElementSize = 320;
    // One tile of the scenery beside the map (map units).
    static constexpr engine::Vec2 kSideTileSize{1800, 1920};

    // The builder of a map resource, or null for an unknown name. Valid for the whole run.
    static const engine::Prefab* Find(const std::string& resourceName);

    // The map of one theme under `parent` (stretched over it); its root carries the MapVC.
    static engine::Node& Map(engine::Node& parent, const MapThemeLayout& layout);
    // One level button under the buttons' container, its middle at `position` (container space:
    // x from the middle, y from the bottom). Shows a closed level until set up.
    static engine::Node& LevelButton(engine::Node& container, int levelNumber, engine::Vec2 position);
    // Where the levels stand along the theme's trail: evenly from the first to the last.
    static std::vector<float> LevelDistances(const MapThemeLayout& layout, int levelsCount);
};

} // namespace game
