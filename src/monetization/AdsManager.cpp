/*
 * Gates show and preload requests by a stored switch, the player record and provider readiness,
 * then passes them to one installed provider. The provider's reports take the opposite path: the
 * On... methods copy their arguments into a closure, the dispatcher queues it, and the matching
 * handler updates state and raises events on the main thread. Show requests and close reports meet
 * in two callback queues, one for rewarded videos and one for interstitials, consumed from the
 * front. InitializeAdNetworks must come before any request can succeed.
 */
#include "monetization/AdsManager.h"

#include "content/GameDataManager.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "monetization/AdRevenueData.h"
#include "monetization/IAdsProvider.h"
#include "monetization/MainThreadDispatcher.h"
#include "progress/PlayerData.h"
#include "progress/PlayerPrefsHelper.h"
#include "settings/SoundsManager.h"

namespace game {
namespace {

std::unique_ptr<AdsManager>& slot() {
    static std::unique_ptr<AdsManager> s;
    return s;
}

const char* boolText(bool b) { return b ? "true" : "false"; }

} // namespace

// Built with new because the constructor is private, out of reach of std::make_unique.
AdsManager& AdsManager::Instance() {
    auto& s = slot();
    if (!s) s.reset(new AdsManager());
    return *s;
}

// The override is static and would outlive the instance, so it is cleared by hand.
void AdsManager::ResetInstance() {
    slot().reset();
    TempEnableAllAds = false;
}

// The events are function-local statics rather than members, so connections made to them survive
// ResetInstance and reach the next manager too.
engine::Signal<>& AdsManager::RewardedAdDidLoad() {
    static engine::Signal<> s;
    return s;
}
engine::Signal<AdType, const std::string&>& AdsManager::AdDidLoad() {
    static engine::Signal<AdType, const std::string&> s;
    return s;
}
engine::Signal<AdType>& AdsManager::AdWillShow() {
    static engine::Signal<AdType> s;
    return s;
}
engine::Signal<AdType, const std::string&>& AdsManager::AdDidShow() {
    static engine::Signal<AdType, const std::string&> s;
    return s;
}
engine::Signal<AdType, const std::string&>& AdsManager::AdDidHide() {
    static engine::Signal<AdType, const std::string&> s;
    return s;
}
engine::Signal<AdType, const std::string&>& AdsManager::AdDidClick() {
    static engine::Signal<AdType, const std::string&> s;
    return s;
}
engine::Signal<const std::string&>& AdsManager::AdRewardDidReceive() {
    static engine::Signal<const std::string&> s;
    return s;
}
engine::Signal<const AdRevenueData&>& AdsManager::AdRevenueDidReceive() {
    static engine::Signal<const AdRevenueData&> s;
    return s;
}

AdsManager::AdsManager()
    : _mandatoryAdsDisabled(PlayerPrefsHelper::GetBool(k_mandatoryAdsDisabled, false)),
      dispatcher_(std::make_unique<MainThreadDispatcher>()) {}

// Members are destroyed in reverse order of declaration, which would take dispatcher_ away before
// _adsProvider; the explicit reset turns that around.
AdsManager::~AdsManager() {
    // The provider's threads stop before the listener they report to goes.
    _adsProvider.reset();
}

// Keeps the rule the other methods rely on: _isInitialized is true only while _adsProvider is set,
// so they test the flag and then use the pointer unchecked.
void AdsManager::InitializeAdNetworks(std::unique_ptr<IAdsProvider> adsProvider) {
    _adsProvider.reset();
    _isInitialized = false;
    // A load the old provider never reported would otherwise leave this true and make PreloadAd
    // refuse every later rewarded load.
    _rewardedAdIsPreloading = false;
    if (!adsProvider) {
        engine::Log::message("AdsManager: no ads provider; advertising is off for this run");
        return;
    }
    // Bound before Initialize, since a report posted while unbound is dropped.
    dispatcher_->BindToCurrentWorld();
    _adsProvider = std::move(adsProvider);
    _adsProvider->Initialize(this);
    _isInitialized = true;
}

// Compares with the stored switch alone, not with MandatoryAdsDisabled(), so neither the player
// record nor the override can suppress the write.
void AdsManager::DisableAds(bool disable) {
    if (_mandatoryAdsDisabled == disable) return;
    _mandatoryAdsDisabled = disable;
    PlayerPrefsHelper::SetBool(k_mandatoryAdsDisabled, disable);
    engine::Prefs::save();
}

// The override is tested first and beats both sources: with the stored switch on and
// TempEnableAllAds true, the answer is false. Without a game data manager only the stored switch
// counts.
bool AdsManager::MandatoryAdsDisabled() const {
    if (TempEnableAllAds) return false;
    if (_mandatoryAdsDisabled) return true;
    auto* data = GameDataManager::Instance();
    return data && data->PlayerData().DisableAds();
}

void AdsManager::UpdateAdTrackingConsent(bool hasConsent) {
    if (_isInitialized) _adsProvider->UpdateAdTrackingConsent(hasConsent);
}

bool AdsManager::AdIsAllowed(AdType adType) const {
    return _isInitialized && (adType == AdType::Rewarded || !MandatoryAdsDisabled());
}

bool AdsManager::AdIsReadyForShow(AdType adType, const std::string& placement) {
    if (!_isInitialized) return false;
    if (adType != AdType::Rewarded && MandatoryAdsDisabled()) return false;
    return _adsProvider->AdIsReadyForShow(adType, placement);
}

void AdsManager::ShowAd(AdType adType, const std::string& placement, std::function<void(bool)> completionCallback) {
    // Withdraws an earlier HideBanner even when this request is then refused, so a banner that
    // finishes loading later stays up.
    if (adType == AdType::BannerBottom) _bannerMustBeHidden = false;
    if (!AdIsAllowed(adType) || !AdIsReadyForShow(adType, placement)) {
        if (completionCallback) completionCallback(false);
        return;
    }
    if (adType == AdType::Rewarded) {
        if (!_soundManagerInteractionsDisabled) PauseMusic();
        // An empty callback is queued as well. If show A has a callback and show B has none, the
        // queue is [A, empty]: the first close answers A and the second just removes the empty
        // entry.
        _rewardedCallbacks.push_back(std::move(completionCallback));
    } else if (adType == AdType::Interstitial) {
        _interstitialCallbacks.push_back(std::move(completionCallback));
    }
    AdWillShow().emit(adType);
    // A listener may have reset the world of advertising meanwhile.
    if (_adsProvider) _adsProvider->ShowAd(adType, placement);
}

void AdsManager::PreloadAd(AdType adType, const std::string& placement) {
    if (!_isInitialized) return;
    if (adType != AdType::Rewarded && MandatoryAdsDisabled()) return;
    if (_adsProvider->AdIsReadyForShow(adType, placement)) return;
    if (adType == AdType::Rewarded) {
        // One rewarded load at a time, whatever the placement; HandleDidFinishLoading clears the
        // flag on success and on failure.
        if (_rewardedAdIsPreloading) return;
        _rewardedAdIsPreloading = true;
    }
    _adsProvider->PreloadAd(adType, placement);
}

void AdsManager::HideBanner() {
    // Recorded before the initialisation test, so the wish is kept for a banner that loads later.
    _bannerMustBeHidden = true;
    if (!_isInitialized) return;
    _adsProvider->HideBanner("");
    AdDidHide().emit(AdType::BannerBottom, "");
}

int AdsManager::CurrentBannerHeight() {
    if (!_isInitialized || MandatoryAdsDisabled()) return 0;
    return _adsProvider->CurrentBannerHeight();
}

void AdsManager::ClearAdsCallbacks() {
    // Keep one entry per ad in flight, so the close reports still line up with their shows.
    for (auto& cb : _rewardedCallbacks) cb = nullptr;
    // With two shows waiting, clearing leaves [empty, empty]; a third show adds its callback
    // behind them and is answered by the third close, not the first.
    for (auto& cb : _interstitialCallbacks) cb = nullptr;
}

void AdsManager::PauseMusic() {
    if (auto* sounds = SoundsManager::Instance()) sounds->PauseMusic();
}

void AdsManager::ResumeMusic() {
    if (auto* sounds = SoundsManager::Instance()) sounds->ResumeMusic();
}

// --- reports from the provider -----------------------------------------------------------------

void AdsManager::PostToMainThread(std::function<void(AdsManager&)> handling) {
    // Made on the provider's thread, run on the main thread only while this manager lives.
    dispatcher_->Post(engine::bindWeak(this, std::move(handling)));
}

void AdsManager::OnAdDidFinishLoading(AdType adType, bool success, const std::string& id) {
    PostToMainThread([adType, success, id](AdsManager& m) { m.HandleDidFinishLoading(adType, success, id); });
}

void AdsManager::OnAdDidShow(AdType adType, bool success, const std::string& id) {
    PostToMainThread([adType, success, id](AdsManager& m) { m.HandleDidShow(adType, success, id); });
}

void AdsManager::OnAdDidClose(AdType adType, bool rewardedFinished, const std::string& id) {
    PostToMainThread([adType, rewardedFinished, id](AdsManager& m) { m.HandleDidClose(adType, rewardedFinished, id); });
}

void AdsManager::OnAdDidClick(AdType adType, const std::string& id) {
    PostToMainThread([adType, id](AdsManager&) { AdDidClick().emit(adType, id); });
}

// The data is captured by value because the handling runs after this call has returned.
void AdsManager::OnAdRevenueDidReceive(const AdRevenueData& data) {
    PostToMainThread([data](AdsManager&) { AdRevenueDidReceive().emit(data); });
}

void AdsManager::HandleDidFinishLoading(AdType adType, bool success, const std::string& id) {
    engine::Log::message("OnAdDidFinishLoading: " + std::string(enumName(adType)) + ". Success: " + boolText(success));
    if (adType == AdType::Rewarded) {
        _rewardedAdIsPreloading = false;
        if (!success) return;
        RewardedAdDidLoad().emit();
    } else if (adType == AdType::BannerBottom) {
        // Here AdDidHide is raised before the AdDidLoad below.
        if (_bannerMustBeHidden) HideBanner();
    }
    if (success) AdDidLoad().emit(adType, id);
}

void AdsManager::HandleDidShow(AdType adType, bool success, const std::string& id) {
    engine::Log::message("OnAdDidShow: " + std::string(enumName(adType)) + ". Success: " + boolText(success));
    if (success) AdDidShow().emit(adType, id);
}

void AdsManager::HandleDidClose(AdType adType, bool rewardedFinished, const std::string& id) {
    engine::Log::message("OnAdDidClose: " + std::string(enumName(adType)) +
                         ". RewardedFinished: " + boolText(rewardedFinished));
    // Banners queue no callback, and their AdDidHide comes from HideBanner.
    if (adType == AdType::BannerBottom) return;
    const engine::WeakRef<AdsManager> self(this);  // a completion callback may reset the manager
    if (adType == AdType::Rewarded) {
        std::function<void(bool)> cb;
        if (!_rewardedCallbacks.empty()) {
            // Moved out and popped before the call, so a callback that shows another ad or clears
            // the queues finds them already up to date.
            cb = std::move(_rewardedCallbacks.front());
            _rewardedCallbacks.pop_front();
        }
        if (cb) cb(rewardedFinished);
        if (!self) return;
        // Another rewarded video still on screen keeps the music paused.
        if (!_soundManagerInteractionsDisabled && _rewardedCallbacks.empty()) ResumeMusic();
        // Raised after the show's own callback has been answered, and before AdDidHide.
        if (rewardedFinished) AdRewardDidReceive().emit(id);
    } else {
        std::function<void(bool)> cb;
        if (!_interstitialCallbacks.empty()) {
            cb = std::move(_interstitialCallbacks.front());
            _interstitialCallbacks.pop_front();
        }
        // No reward for an interstitial, whatever the provider says.
        if (cb) cb(false);
    }
    if (!self) return;
    AdDidHide().emit(adType, id);
}

} // namespace game
