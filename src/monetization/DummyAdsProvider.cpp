/*
 * Keeps a ready flag per ad type: a preload sets it, and showing an interstitial or rewarded video
 * clears it, while a banner stays ready.
 */
#include "monetization/DummyAdsProvider.h"

#include "monetization/IAdsListener.h"

namespace game {

void DummyAdsProvider::Initialize(IAdsListener* adsListener) {
    _adsListener = adsListener;
    // The listener must be stored first, as this preload reports to it immediately.
    PreloadAd(AdType::BannerBottom, "");
}

void DummyAdsProvider::PreloadAd(AdType adType, const std::string& placement) {
    _preloadedAds[adType] = true;
    if (_adsListener) _adsListener->OnAdDidFinishLoading(adType, true, placement);
}

bool DummyAdsProvider::AdIsReadyForShow(AdType adType, const std::string& placement) {
    auto it = _preloadedAds.find(adType);
    return it != _preloadedAds.end() && it->second;
}

void DummyAdsProvider::ShowAd(AdType adType, const std::string& placement) {
    if (adType != AdType::BannerBottom) _preloadedAds[adType] = false;
    if (_adsListener) _adsListener->OnAdDidClose(adType, adType == AdType::Rewarded, placement);
}

} // namespace game
