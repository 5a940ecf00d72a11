#pragma once
#include "core/ProgressStates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Test shortcuts. With every switch off and every number 0 it changes nothing; the shipped
// configuration (data/config/DebugConfig.json) is all off.
class DebugConfig {
public:
    std::int32_t OpenAllLevelsInPack() const { return setOpenAllLevelsInPack; }
    bool SetCustomPackStates() const { return setCustomPackStates; }
    const std::vector<PackState>& CustomPackStatesDictionary() const { return customPackStates; }
    std::int32_t SetCustomLevelStatesToPack() const { return setCustomLevelStatesToPack; }
    const std::vector<LevelState>& CustomLevelStatesDictionary() const { return customLevelStates; }
    bool AllPacksIsOpened() const { return setAllPacksIsOpened; }
    std::int32_t PackIsCompleted() const { return setPackIsCompleted; }
    bool ShowReceiveArtPopups() const { return showReceiveArtPopups; }
    bool ShowAllStoreProducts() const { return showAllStoreProducts; }

    // Reads the fields from JSON text; unknown or badly typed entries keep their defaults
    // and are reported in one error line naming `source`.
    static DebugConfig FromJsonText(const std::string& text, const std::string& source);
    static DebugConfig LoadFile(const std::string& path);

    std::int32_t setOpenAllLevelsInPack = 0;
    bool setCustomPackStates = false;
    std::vector<PackState> customPackStates;
    std::int32_t setCustomLevelStatesToPack = 0;
    std::vector<LevelState> customLevelStates;
    bool setAllPacksIsOpened = false;
    std::int32_t setPackIsCompleted = 0;
    bool showReceiveArtPopups = false;
    bool showAllStoreProducts = false;
};

} // namespace game
