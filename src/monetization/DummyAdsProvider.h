#pragma once
#include "monetization/IAdsProvider.h"

#include <map>

namespace game {

// Instant ads for the development host: every load succeeds at once, every show closes at
// once (a rewarded video as watched to the end). Reports are made inside the calls.
class DummyAdsProvider final : public IAdsProvider {
public:
    static constexpr int c_currentBannerHeight = 50;

    void Initialize(IAdsListener* adsListener) override;
    void UpdateAdTrackingConsent(bool hasConsent) override {}
    void PreloadAd(AdType adType, const std::string& placement) override;
    bool AdIsReadyForShow(AdType adType, const std::string& placement) override;
    void ShowAd(AdType adType, const std::string& placement) override;
    void HideBanner(const std::string& placement) override {}
    int CurrentBannerHeight() override { return c_currentBannerHeight; }

private:
    IAdsListener* _adsListener = nullptr;
    std::map<AdType, bool> _preloadedAds;
};

} // namespace game
