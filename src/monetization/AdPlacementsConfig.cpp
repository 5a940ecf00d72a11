/*
 * Builds a lookup from placement type to network name out of a table keyed by enum member names,
 * gathering unknown keys into one message.
 */
#include "monetization/AdPlacementsConfig.h"

#include "engine/core/Log.h"

namespace game {

std::string AdPlacementsConfig::GetPlacement(PlacementType placementType) const {
    auto it = _placements.find(placementType);
    return it == _placements.end() ? std::string() : it->second;
}

AdPlacementsConfig AdPlacementsConfig::FromNames(const std::map<std::string, std::string>& namesByMember) {
    AdPlacementsConfig c;
    std::string unknown;
    for (const auto& [member, name] : namesByMember) {
        // Unknown keys are quoted and joined by commas, for example 'Foo', 'Bar'.
        if (auto type = enumFromName<PlacementType>(member)) c._placements[*type] = name;
        else unknown += (unknown.empty() ? "'" : ", '") + member + "'";
    }
    if (!unknown.empty()) engine::Log::error("AdPlacementsConfig: no placement type named " + unknown + "; left out");
    return c;
}

} // namespace game
