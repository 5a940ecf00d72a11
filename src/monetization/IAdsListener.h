#pragma once
#include "monetization/AdType.h"

#include <string>

namespace game {

class AdRevenueData;

// What an ad provider reports. Every call may come from any thread (the network's own): an
// implementation must not touch game state inside the call.
class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnAdDidFinishLoading(AdType adType, bool success, const std::string& unitIdOrPlacement) = 0;
    virtual void OnAdDidShow(AdType adType, bool success, const std::string& unitIdOrPlacement) = 0;
    // `rewardedFinished`: a rewarded video was watched to the end (always false otherwise).
    virtual void OnAdDidClose(AdType adType, bool rewardedFinished, const std::string& unitIdOrPlacement) = 0;
    virtual void OnAdDidClick(AdType adType, const std::string& unitIdOrPlacement) = 0;
    virtual void OnAdRevenueDidReceive(const AdRevenueData& adRevenueData) = 0;
};

} // namespace game
