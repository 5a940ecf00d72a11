/*
 * Looks up packs and levels by number and walks through them in a ring. Direct level lookups need
 * an existing pack, while GetPackData wraps numbers outside the range. The previous and next
 * methods build on these lookups and on the pack and level counts. The state of a next level comes
 * from a function shared by all instances, which has to be installed first.
 */
#include "content/GameData.h"

#include "content/LevelData.h"
#include "content/PackData.h"

namespace game {
namespace {
GameData::LevelStateReader g_levelStateReader = nullptr;
// Gives GetLevelDatas something to refer to when the pack is missing.
const std::map<std::int32_t, std::shared_ptr<const LevelData>> kNoLevels;
} // namespace

GameData::GameData(SystemLanguage lang, PackDatasMap packs) : language(lang), packDatasDict(std::move(packs)) {}

std::shared_ptr<const PackData> GameData::GetPackData(std::int32_t packNumber) const {
    // With 5 packs, 6 becomes 1 and 0 or -3 becomes 5. Without packs the lookup finds nothing and
    // the result is null.
    std::int32_t count = PacksCount();
    if (packNumber > count) packNumber = 1;
    else if (packNumber <= 0) packNumber = count;
    auto it = packDatasDict.find(packNumber);
    return it == packDatasDict.end() ? nullptr : it->second;
}

std::shared_ptr<const LevelData> GameData::GetLevelData(std::int32_t packNumber, std::int32_t levelNumber) const {
    auto it = packDatasDict.find(packNumber);
    return it == packDatasDict.end() ? nullptr : it->second->GetLevelData(levelNumber);
}

const std::map<std::int32_t, std::shared_ptr<const LevelData>>& GameData::GetLevelDatas(std::int32_t packNumber) const {
    auto it = packDatasDict.find(packNumber);
    return it == packDatasDict.end() ? kNoLevels : it->second->LevelDatasDict();
}

std::int32_t GameData::GetLevelsCount(std::int32_t packNumber) const {
    auto it = packDatasDict.find(packNumber);
    return it == packDatasDict.end() ? 0 : it->second->LevelsCount();
}

bool GameData::LevelExist(std::int32_t packNumber, std::int32_t levelNumber) const {
    auto it = packDatasDict.find(packNumber);
    return it != packDatasDict.end() && it->second->LevelExist(levelNumber);
}

std::shared_ptr<const PackData> GameData::GetPrevPackData(const PackData& packData) const {
    std::int32_t n = packData.PackNumber() <= 1 ? PacksCount() : packData.PackNumber() - 1;
    return GetPackData(n);
}

std::shared_ptr<const PackData> GameData::GetNextPackData(const PackData& packData) const {
    std::int32_t n = packData.PackNumber() + 1;
    return GetPackData(n > PacksCount() ? 1 : n);
}

std::shared_ptr<const LevelData> GameData::GetPrevLevelData(const LevelData& levelData) const {
    if (levelData.LevelNumber() > 1) return GetLevelData(levelData.PackNumber(), levelData.LevelNumber() - 1);
    std::int32_t pack = levelData.PackNumber() <= 1 ? PacksCount() : levelData.PackNumber() - 1;
    // The level count serves as the number of the last level: going back from level 1 of pack 1,
    // with 3 packs, gives the last level of pack 3.
    return GetLevelData(pack, GetLevelsCount(pack));
}

std::shared_ptr<const LevelData> GameData::GetNextLevelData(const LevelData& levelData) const {
    // In a pack of 45 levels, level 44 leads to 45, and level 45 falls through to level 1 of the
    // next pack.
    if (levelData.LevelNumber() + 1 <= GetLevelsCount(levelData.PackNumber()))
        return GetLevelData(levelData.PackNumber(), levelData.LevelNumber() + 1);
    std::int32_t pack = levelData.PackNumber() + 1 > PacksCount() ? 1 : levelData.PackNumber() + 1;
    return GetLevelData(pack, 1);
}

void GameData::SetNextLevelStateReader(LevelStateReader reader) { g_levelStateReader = reader; }

LevelState GameData::GetNextLevelState(std::int32_t packNumber, std::int32_t levelNumber) const {
    auto level = GetLevelData(packNumber, levelNumber);
    if (!level) return LevelState::Closed;
    // Uses the numbers stored in the level found, not the arguments, since the pack may have
    // wrapped the level number.
    auto next = GetNextLevelData(*level);
    if (!next || !g_levelStateReader) return LevelState::Closed;
    return g_levelStateReader(*this, next->PackNumber(), next->LevelNumber());
}

} // namespace game
