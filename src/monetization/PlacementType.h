#pragma once
#include "core/EnumNames.h"

namespace game {

// Where the game shows an ad; each maps to a placement name registered with the ad network.
enum class PlacementType {
    MainGameBanner = 0,
    MainGameInterstitial = 1,
    HintsRewarded = 2,
    NextLevelRewarded = 3,
    DoubleCoinsRewarded = 4,
};

template <>
struct EnumInfo<PlacementType> {
    static constexpr std::array<std::pair<std::string_view, PlacementType>, 5> members{{
        {"MainGameBanner", PlacementType::MainGameBanner},
        {"MainGameInterstitial", PlacementType::MainGameInterstitial},
        {"HintsRewarded", PlacementType::HintsRewarded},
        {"NextLevelRewarded", PlacementType::NextLevelRewarded},
        {"DoubleCoinsRewarded", PlacementType::DoubleCoinsRewarded},
    }};
};

} // namespace game
