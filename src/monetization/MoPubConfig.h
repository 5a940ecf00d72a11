#pragma once
#include <map>
#include <string>

namespace game {

// Ad unit identifiers of an earlier ad network, per platform and test mode (configuration).
// Nothing in the game reads it.
class MoPubConfig {
public:
    enum class ConfigType { Ios = 0, IosTest = 1, Android = 2, AndroidTest = 3 };
    struct AdIds {
        std::map<std::string, std::string> _bannerAdUnits;
        std::map<std::string, std::string> _interstitialAdUnits;
        std::map<std::string, std::string> _rewardedAdUnits;
    };
    std::map<ConfigType, AdIds> _moPubConfigs;
};

} // namespace game
