#pragma once
#include "content/PackConfigData.h"
#include "core/SystemLanguage.h"

#include <cstdint>
#include <map>
#include <string>

namespace game {

class ConfigFieldReader;
class GameConfigData;

using PackConfigDataDictionary = std::map<std::int32_t, PackConfigData>;
using GameConfigDataDictionary = std::map<SystemLanguage, GameConfigData>;

// The packs of one language's content and how they are played.
class GameConfigData {
public:
    // One file per language with content: "GameConfigData_<language id>.json".
    static std::string FileNameForLanguage(SystemLanguage language);

    const PackConfigDataDictionary& PackConfigDataDict() const { return packConfigDataDict; }
    std::int32_t LevelsCountInPack() const { return levelsCountInPack; }
    bool AutoSelectNextWordWithDescription() const { return autoSelectNextWordWithDescription; }

    // The entry of `packNumber`, else that of pack 1, else (no packs configured) a default
    // configuration, so a caller always gets a record.
    const PackConfigData& GetPackConfigData(std::int32_t packNumber) const;
    std::int32_t GetPacksCount() const { return static_cast<std::int32_t>(packConfigDataDict.size()); }
    // Looks for the theme id, not the pack number.
    bool ExistPack(std::int32_t packId) const;
    std::int32_t FirstPackDefaultThemeId() const { return GetPackConfigData(1).Id(); }

    // "packConfigDataDict" is a list of {"key": pack number, "value": pack record}; a repeated
    // pack number is reported and the first entry kept.
    void FillDataFrom(ConfigFieldReader& reader);
    static GameConfigData LoadFile(const std::string& path);
    // Every language that has its own id and a file in `configFolder`; languages without a
    // file are left out silently (they have no content).
    static GameConfigDataDictionary LoadDictionary(const std::string& configFolder);

    PackConfigDataDictionary packConfigDataDict;
    std::int32_t levelsCountInPack = 45;
    bool autoSelectNextWordWithDescription = false;
};

} // namespace game
