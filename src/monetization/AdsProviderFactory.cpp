/*
 * Picks the ad provider and hands it to AdsManager. The development host takes precedence over the
 * configuration, and only the simulated network needs the key, consent, age and test mode copied
 * across.
 */
#include "monetization/AdsProviderFactory.h"

#include "app/StartupServices.h"
#include "monetization/AdsConfig.h"
#include "monetization/AdsManager.h"
#include "monetization/DummyAdsProvider.h"
#include "monetization/SimulatedMediationAdsProvider.h"

namespace game {

std::unique_ptr<IAdsProvider> AdsProviderFactory::Create(bool developmentHost, const AdsProviderConfig& config,
                                                         const AdsConfig& adsConfig) {
    if (developmentHost) return std::make_unique<DummyAdsProvider>();
    switch (adsConfig.provider) {
        case AdsProviderKind::Dummy: return std::make_unique<DummyAdsProvider>();
        // AdsManager accepts null and leaves advertising off for the run.
        case AdsProviderKind::None: return nullptr;
        // Leaves the switch for the longer construction below.
        case AdsProviderKind::Simulated: break;
    }
    SimulatedMediationAdsProvider::Config c;
    c.ApiKey = config.applicationKey;
    c.UserHasConsent = config.hasTargetedAdsConsent;
    c.Age = config.age;
    c.EnableTestMode = config.testMode;
    return std::make_unique<SimulatedMediationAdsProvider>(std::move(c), adsConfig.simulation);
}

void AdsProviderFactory::InitializeAdNetworks(bool developmentHost, const AdsProviderConfig& config) {
    // The packaged file is read on the development host too, although Create then ignores it.
    AdsManager::Instance().InitializeAdNetworks(Create(developmentHost, config, AdsConfig::LoadPackaged()));
}

} // namespace game
