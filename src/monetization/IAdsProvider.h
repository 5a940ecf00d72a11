#pragma once
#include "monetization/AdType.h"

#include <string>

namespace game {

class IAdsListener;

// An ad network behind the advertising facade. Called on the main thread only; reports come
// back through the listener, from any thread. The listener outlives the provider.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    virtual void Initialize(IAdsListener* adsListener) = 0;
    virtual void UpdateAdTrackingConsent(bool hasConsent) = 0;
    virtual void PreloadAd(AdType adType, const std::string& placement) = 0;
    virtual bool AdIsReadyForShow(AdType adType, const std::string& placement) = 0;
    virtual void ShowAd(AdType adType, const std::string& placement) = 0;
    virtual void HideBanner(const std::string& placement) = 0;
    // Pixels.
    virtual int CurrentBannerHeight() = 0;
};

} // namespace game
