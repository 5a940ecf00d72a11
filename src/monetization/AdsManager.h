#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "monetization/AdType.h"
#include "monetization/IAdsListener.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace game {

class AdRevenueData;
class IAdsProvider;
class MainThreadDispatcher;

// The one facade the game talks to about advertising: whether ads are turned off, whether an
// ad is ready, showing it, and the provider's reports turned into events and completion
// callbacks on the main thread. A plain service: created on first use, lives for the run.
//
// Before InitializeAdNetworks every show request fails at once with false, every readiness
// question answers false and the banner height is 0.
//
// Completion callbacks wait in show order, one per show handed to the provider, and each close
// report answers the oldest one of its type. (Keeping a single callback per type, replaced by
// every new show, would leave the first caller waiting forever and answer the second one when
// the first ad closed.) An interstitial's callback always receives false; a rewarded video's
// receives true only when the video was watched to the end.
class AdsManager final : public IAdsListener, public engine::Object {
public:
    static constexpr const char* k_mandatoryAdsDisabled = "KVR_adsDisabled";

    static AdsManager& Instance();
    // Tests: drops the instance (its provider stops before anything else goes) and clears
    // TempEnableAllAds; the next Instance() starts afresh from the stored flag.
    static void ResetInstance();

    // When true, the player's advertising-off switch is overridden for the run.
    static inline bool TempEnableAllAds = false;

    // Main-thread events. Listeners connect with scoped holders owned by their component.
    static engine::Signal<>& RewardedAdDidLoad();
    static engine::Signal<AdType, const std::string&>& AdDidLoad();
    static engine::Signal<AdType>& AdWillShow();
    static engine::Signal<AdType, const std::string&>& AdDidShow();
    static engine::Signal<AdType, const std::string&>& AdDidHide();
    static engine::Signal<AdType, const std::string&>& AdDidClick();
    static engine::Signal<const std::string&>& AdRewardDidReceive();
    static engine::Signal<const AdRevenueData&>& AdRevenueDidReceive();

    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Installs the provider (null: advertising stays off for the run) and initialises it with
    // this manager as its listener. Main thread; needs a world (reports reach it through that
    // world's main-thread queue). A provider installed earlier is stopped first.
    void InitializeAdNetworks(std::unique_ptr<IAdsProvider> adsProvider);
    // Stores "KVR_adsDisabled" and saves the preferences when the value changes.
    void DisableAds(bool disable);
    void UpdateAdTrackingConsent(bool hasConsent);
    // `completionCallback` may be empty. Not ready, not allowed or not initialised: it gets
    // false at once and no event is raised.
    void ShowAd(AdType adType, const std::string& placement, std::function<void(bool)> completionCallback = {});
    void PreloadAd(AdType adType, const std::string& placement);
    bool AdIsReadyForShow(AdType adType, const std::string& placement);
    bool AdIsAllowed(AdType adType) const;
    void HideBanner();
    int CurrentBannerHeight();
    // Forgets every waiting callback; the ads still on screen close without answering anyone.
    void ClearAdsCallbacks();
    void DisableSoundManagerInteractions(bool disable) { _soundManagerInteractionsDisabled = disable; }

    // The stored switch or the player record's ads-disabled flag (the game data manager's),
    // unless TempEnableAllAds. Every screen that turns ads off sets both; the record alone
    // carries the flag of a player whose older edition had ads removed (legacy import), and
    // such a player must not see them again.
    bool MandatoryAdsDisabled() const;
    bool IsInitialized() const { return _isInitialized; }
    bool RewardedAdIsPreloading() const { return _rewardedAdIsPreloading; }
    // Valid during the current call only.
    IAdsProvider* Provider() const { return _adsProvider.get(); }

    // IAdsListener: any thread; the handling is queued to the main thread.
    void OnAdDidFinishLoading(AdType adType, bool success, const std::string& unitIdOrPlacement) override;
    void OnAdDidShow(AdType adType, bool success, const std::string& unitIdOrPlacement) override;
    void OnAdDidClose(AdType adType, bool rewardedFinished, const std::string& unitIdOrPlacement) override;
    void OnAdDidClick(AdType adType, const std::string& unitIdOrPlacement) override;
    void OnAdRevenueDidReceive(const AdRevenueData& adRevenueData) override;

private:
    AdsManager();
    void PostToMainThread(std::function<void(AdsManager&)> handling);
    void HandleDidFinishLoading(AdType adType, bool success, const std::string& id);
    void HandleDidShow(AdType adType, bool success, const std::string& id);
    void HandleDidClose(AdType adType, bool rewardedFinished, const std::string& id);
    void PauseMusic();
    void ResumeMusic();

    bool _mandatoryAdsDisabled = false;
    bool _isInitialized = false;
    std::unique_ptr<IAdsProvider> _adsProvider;
    bool _rewardedAdIsPreloading = false;
    // One entry per show handed to the provider and not yet closed; an entry may be empty.
    std::deque<std::function<void(bool)>> _rewardedCallbacks;
    std::deque<std::function<void(bool)>> _interstitialCallbacks;
    bool _soundManagerInteractionsDisabled = false;
    bool _bannerMustBeHidden = false;
    std::unique_ptr<MainThreadDispatcher> dispatcher_;
};

} // namespace game
