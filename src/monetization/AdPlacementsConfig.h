#pragma once
#include "monetization/PlacementType.h"

#include <map>
#include <string>

namespace game {

// Placement names registered with the ad network, by placement type (configuration).
class AdPlacementsConfig {
public:
    // The name for the type; "" when the map has no entry for it.
    std::string GetPlacement(PlacementType placementType) const;

    // From the app configuration's names keyed by member name ("MainGameBanner"); a key that
    // names no placement type is reported with one error line and left out.
    static AdPlacementsConfig FromNames(const std::map<std::string, std::string>& namesByMember);

    std::map<PlacementType, std::string> _placements;
};

} // namespace game
