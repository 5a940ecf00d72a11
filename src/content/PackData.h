#pragma once
#include "core/SystemLanguage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace game {

class LevelData;

// The levels of one pack by level number. The navigation below takes the number of levels as
// the highest level number (the content has no gaps).
class PackData {
public:
    using LevelDatasMap = std::map<std::int32_t, std::shared_ptr<const LevelData>>;

    // Adds each level under its level number in list order; a second level with the same
    // number is reported and left out (the first one stays).
    PackData(SystemLanguage language, std::int32_t packNumber, const std::vector<std::shared_ptr<const LevelData>>& levels);

    SystemLanguage Language() const { return language; }
    std::int32_t PackNumber() const { return packNumber; }
    const LevelDatasMap& LevelDatasDict() const { return levelDatasDict; }

    // A number above the level count is taken as 1, one of 0 or less as the last level. Null
    // only for a pack without levels or one whose numbering has a gap there.
    std::shared_ptr<const LevelData> GetLevelData(std::int32_t levelNumber) const;
    bool LevelExist(std::int32_t levelNumber) const { return levelDatasDict.count(levelNumber) != 0; }
    std::int32_t LevelsCount() const { return static_cast<std::int32_t>(levelDatasDict.size()); }

private:
    SystemLanguage language;
    std::int32_t packNumber;
    LevelDatasMap levelDatasDict;
};

} // namespace game
