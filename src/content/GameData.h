#pragma once
#include "core/ProgressStates.h"
#include "core/SystemLanguage.h"

#include <cstdint>
#include <map>
#include <memory>

namespace game {

class LevelData;
class PackData;

// The content of one language: its packs by pack number. Read-only once built; shared as
// shared_ptr so a scene that holds a pack or a level keeps it valid across a language switch.
// The navigation takes the number of packs as the highest pack number (the content has no gaps).
class GameData {
public:
    using PackDatasMap = std::map<std::int32_t, std::shared_ptr<const PackData>>;

    GameData(SystemLanguage language, PackDatasMap packs);

    SystemLanguage Language() const { return language; }
    const PackDatasMap& PackDatasDict() const { return packDatasDict; }
    std::int32_t PacksCount() const { return static_cast<std::int32_t>(packDatasDict.size()); }

    // A number above the pack count is taken as 1, one of 0 or less as the last pack.
    std::shared_ptr<const PackData> GetPackData(std::int32_t packNumber) const;
    // Exactly this pack (no wrapping), then its level with the pack's wrapping; null when the
    // pack is missing.
    std::shared_ptr<const LevelData> GetLevelData(std::int32_t packNumber, std::int32_t levelNumber) const;
    // The pack's levels; an empty map for a missing pack.
    const std::map<std::int32_t, std::shared_ptr<const LevelData>>& GetLevelDatas(std::int32_t packNumber) const;
    std::int32_t GetLevelsCount(std::int32_t packNumber) const;
    bool PackExist(std::int32_t packNumber) const { return packDatasDict.count(packNumber) != 0; }
    bool LevelExist(std::int32_t packNumber, std::int32_t levelNumber) const;

    std::shared_ptr<const PackData> GetPrevPackData(const PackData& packData) const;
    std::shared_ptr<const PackData> GetNextPackData(const PackData& packData) const;
    // Across pack borders and round from the last level of the last pack to level 1 of pack 1.
    std::shared_ptr<const LevelData> GetPrevLevelData(const LevelData& levelData) const;
    std::shared_ptr<const LevelData> GetNextLevelData(const LevelData& levelData) const;

    // The state of the level GetNextLevelData gives, from that pack's stored progress record.
    // Reading the record belongs to the progress side; until it is installed the answer is
    // Closed. Set once at startup; the reader must not keep the GameData it is given.
    using LevelStateReader = LevelState (*)(const GameData& gameData, std::int32_t packNumber, std::int32_t levelNumber);
    static void SetNextLevelStateReader(LevelStateReader reader);
    LevelState GetNextLevelState(std::int32_t packNumber, std::int32_t levelNumber) const;

private:
    SystemLanguage language;
    PackDatasMap packDatasDict;
};

} // namespace game
