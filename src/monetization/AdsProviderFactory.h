#pragma once
#include <memory>

namespace game {

class AdsConfig;
class IAdsProvider;
struct AdsProviderConfig;

// Chooses and builds the ad provider: the dummy one in the development host; elsewhere the one
// the advertising configuration names (the simulated mediation network by default).
class AdsProviderFactory {
public:
    // Null for AdsProviderKind::None.
    static std::unique_ptr<IAdsProvider> Create(bool developmentHost, const AdsProviderConfig& config,
                                                const AdsConfig& adsConfig);
    // The startup sequence's step: reads "config/ads.json" of the packaged data, builds the
    // provider and installs it in AdsManager.
    static void InitializeAdNetworks(bool developmentHost, const AdsProviderConfig& config);
};

} // namespace game
