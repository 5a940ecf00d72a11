#pragma once
#include "content/AppCommonConfigData.h"
#include "content/AppEconomicsData.h"
#include "content/GameConfigData.h"

#include <map>
#include <string>

namespace game {

// The application's configuration record, held by the settings manager: common settings, one
// game configuration, the economy and the ad placement names.
class AppConfigData {
public:
    static constexpr const char* kFileName = "AppConfigData.json";

    const game::AppCommonConfigData& Common() const { return appCommonConfigData; }
    const game::GameConfigData& GameConfig() const { return gameConfigData; }
    const game::AppEconomicsData& AppEconomicsData() const { return appEconomicsData; }
    // Placement names by the ad placement type's member name ("MainGameBanner", ...). The
    // advertising side builds its AdPlacementsConfig from these; a missing type is "".
    const std::map<std::string, std::string>& AdPlacementNames() const { return adPlacementNames; }

    // "gameConfigData" is either the record itself or a language id ("en"): the record is then
    // the GameConfigData file of that language in the same folder, so the pack table is
    // written once. Missing or bad parts keep the code defaults, with one error line per file.
    static AppConfigData LoadFile(const std::string& path);

    game::AppCommonConfigData appCommonConfigData;
    game::GameConfigData gameConfigData;
    game::AppEconomicsData appEconomicsData;
    std::map<std::string, std::string> adPlacementNames;
};

} // namespace game
