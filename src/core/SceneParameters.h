#pragma once
#include <cstdint>
#include <memory>
#include <optional>

namespace game {

class LevelConfigData;
class LevelData;

// What the game scene needs: which level to play and the star thresholds of its pack.
struct GameSceneParameters {
    std::int32_t packNumber = 1;
    std::int32_t levelNumber = 1;
    std::shared_ptr<const LevelConfigData> levelConfigData;
    // The daily puzzle instead of a pack level: the day's level of the daily pool and the day
    // it was chosen for (DailyPuzzleData::DayNumber), so a solve after midnight still counts
    // for the day it was started on. The pack number then only picks the background.
    std::shared_ptr<const LevelData> dailyLevel;
    std::int64_t dailyDayNumber = 0;
};

// What the map scene needs: which pack, whether to walk the marker to the next level, whether
// to open the first level at once.
struct MapSceneParameters {
    std::int32_t packNumber = 1;
    bool showAnimationMoveToNextLevel = false;
    bool autoLoadFirstLevel = false;
};

// Process-wide slots: filled just before a scene change, emptied by the receiving scene once
// it has initialised. An empty slot means the scene was started directly.
struct SceneParameterSlots {
    static inline std::optional<GameSceneParameters> game;
    static inline std::optional<MapSceneParameters> map;
    static void Reset() {
        game.reset();
        map.reset();
    }
};

} // namespace game
