#pragma once
#include "engine/core/Object.h"
#include "monetization/AdsConfig.h"
#include "monetization/IAdsProvider.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Clock;
class Node;
} // namespace engine

namespace game {

// Our own stand-in for an ad-mediation SDK, built to behave like one: it has its own network
// thread, loads take seconds and do not always fill, the network reports loads, shows, clicks,
// closes and impression revenue from that thread, and its test ads appear as full-screen
// overlays (a rewarded video can be closed early, losing the reward). Banners and
// interstitials are cached automatically again after each show and after a failed load;
// rewarded videos only when asked.
//
// Without an application key the network never fills (every load reports failure), as a real
// network refuses an unknown application. The key is never logged.
//
// Main-thread calls only (as IAdsProvider); reports reach the listener on the network thread.
// Destroying the provider stops the thread first: reports still pending are dropped.
class SimulatedMediationAdsProvider final : public IAdsProvider, public engine::Object {
public:
    struct Config {
        std::string ApiKey;
        bool UserHasConsent = false;
        int Age = 0;
        bool EnableTestMode = false;
    };
    enum class CcpaConsent { Unknown, OptIn, OptOut };
    enum class GdprConsent { Unknown, Personalized, NonPersonalized };
    // What initialisation and the consent call told the network.
    struct NetworkSettings {
        bool testMode = false;
        int userAge = 0;  // the custom targeting filter "appodeal_user_age"
        bool childDirectedTreatment = false;
        std::vector<std::string> disabledNetworks;
        CcpaConsent ccpa = CcpaConsent::Unknown;
        GdprConsent gdpr = GdprConsent::Unknown;
    };
    // The networks turned off for players aged 13 or less.
    static const std::vector<std::string>& ChildRestrictedNetworks();

    // `clock` times the network's delays (real time when null; tests pass their own).
    SimulatedMediationAdsProvider(Config config, SimulatedAdsSettings settings, std::shared_ptr<engine::Clock> clock = {});
    ~SimulatedMediationAdsProvider() override;

    void Initialize(IAdsListener* adsListener) override;
    void UpdateAdTrackingConsent(bool hasConsent) override;
    void PreloadAd(AdType adType, const std::string& placement) override;
    bool AdIsReadyForShow(AdType adType, const std::string& placement) override;
    void ShowAd(AdType adType, const std::string& placement) override;
    void HideBanner(const std::string& placement) override;
    int CurrentBannerHeight() override;

    const NetworkSettings& Settings() const { return settings_; }
    // Tests: blocks until every report due by the clock's present time has been made.
    void WaitUntilIdle();
    // The test ad on screen (full-screen first, else the banner), or null; valid this call.
    engine::Node* OverlayOnScreen() const;

    struct Core;

private:
    struct PendingShow {
        AdType type;
        std::string placement;
    };
    void PresentNextFullScreen();
    // Overlay callbacks: the overlay may outlive the provider, and then they do nothing.
    void OverlayShown(AdType t, const std::string& network);
    void OverlayClicked(AdType t);
    void OverlayClosed(AdType t, bool watchedToEnd);

    Config _config;
    NetworkSettings settings_;
    std::unique_ptr<Core> core_;  // the network thread's state; the thread is joined before it goes
    // Full-screen ads handed over and waiting for the one on screen to close (main thread).
    std::deque<PendingShow> waitingShows_;
    engine::WeakRef<engine::Node> fullScreen_;
    engine::WeakRef<engine::Node> banner_;
};

} // namespace game
