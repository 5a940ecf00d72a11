/*
 * Indexes a pack's levels by number and answers lookups that wrap around at both ends, so a step
 * past the last level leads back to the first.
 */
#include "content/PackData.h"

#include "content/LevelData.h"
#include "engine/core/Log.h"

namespace game {

PackData::PackData(SystemLanguage lang, std::int32_t number, const std::vector<std::shared_ptr<const LevelData>>& levels)
    : language(lang), packNumber(number) {
    for (auto& level : levels) {
        // Null entries in the list are passed over without a report.
        if (!level) continue;
        if (!levelDatasDict.emplace(level->LevelNumber(), level).second)
            engine::Log::error("PackData: pack " + std::to_string(packNumber) + " has two levels numbered " +
                               std::to_string(level->LevelNumber()) + "; level id=" + std::to_string(level->Id()) +
                               " is left out");
    }
}

// With 20 levels, 21 gives level 1 and 0 or -3 gives level 20. An empty pack turns every number
// into 1 or 0, and the find misses.
std::shared_ptr<const LevelData> PackData::GetLevelData(std::int32_t levelNumber) const {
    std::int32_t count = LevelsCount();
    if (levelNumber > count) levelNumber = 1;
    else if (levelNumber <= 0) levelNumber = count;
    auto it = levelDatasDict.find(levelNumber);
    return it == levelDatasDict.end() ? nullptr : it->second;
}

} // namespace game
