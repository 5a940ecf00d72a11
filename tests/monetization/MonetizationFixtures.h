#pragma once
// Shared pieces of the advertising, store and review tests: a hand-driven network clock, an
// ad provider the test drives report by report, a scene with a popup stack, and a guard that
// puts every process-wide piece of these subsystems back as it was.
#include "content/AppConfigData.h"
#include "content/GameDataManager.h"
#include "core/DebugConfig.h"
#include "engine/core/Time.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/World.h"
#include "monetization/AdsManager.h"
#include "monetization/IAdsListener.h"
#include "monetization/IAdsProvider.h"
#include "monetization/NoInternetPopupVC.h"
#include "monetization/StorePopupVC.h"
#include "monetization/StoreProductsProvider.h"
#include "services/AnalyticsHelper.h"
#include "services/AppConfigHelper.h"
#include "services/ReviewPopupVC.h"
#include "settings/SettingsManager.h"
#include "ui/PopupsController.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace monetization_fixtures {

// Network time that moves only when the test says so (read from the network thread).
class ManualClock final : public engine::Clock {
public:
    double now() override { return t_.load(); }
    void advance(double seconds) { t_.store(t_.load() + seconds); }

private:
    std::atomic<double> t_{0.0};
};

// Records what the facade asks; reports only when the test makes it (from any thread).
class FakeAdsProvider final : public game::IAdsProvider {
public:
    struct Call {
        std::string op;
        game::AdType type;
        std::string placement;
    };
    game::IAdsListener* listener = nullptr;
    std::map<game::AdType, bool> ready;
    std::vector<Call> calls;
    int bannerHeight = 90;

    void Initialize(game::IAdsListener* l) override { listener = l; }
    void UpdateAdTrackingConsent(bool) override {}
    void PreloadAd(game::AdType t, const std::string& p) override { calls.push_back({"preload", t, p}); }
    bool AdIsReadyForShow(game::AdType t, const std::string&) override { return ready[t]; }
    void ShowAd(game::AdType t, const std::string& p) override {
        calls.push_back({"show", t, p});
        if (t != game::AdType::BannerBottom) ready[t] = false;
    }
    void HideBanner(const std::string& p) override { calls.push_back({"hideBanner", game::AdType::BannerBottom, p}); }
    int CurrentBannerHeight() override { return bannerHeight; }

    int count(const std::string& op, game::AdType t) const {
        int n = 0;
        for (auto& c : calls)
            if (c.op == op && c.type == t) ++n;
        return n;
    }
};

// Installs a fake provider; valid while the facade keeps it.
inline FakeAdsProvider& installFakeProvider() {
    auto p = std::make_unique<FakeAdsProvider>();
    FakeAdsProvider& ref = *p;
    game::AdsManager::Instance().InitializeAdNetworks(std::move(p));
    return ref;
}

// Every process-wide piece of advertising, store, analytics and review back to its start, on
// construction and destruction. Destroy it before the TestApp (declare it after), so a
// provider's thread stops while its world still stands.
struct ResetGuard {
    ResetGuard() { reset(); }
    ~ResetGuard() { reset(); }
    static void reset() {
        game::AdsManager::ResetInstance();
        game::AnalyticsHelper::Reset();
        game::AppConfigHelper::SetRemoteConfigSource(nullptr);
        engine::LinkOpener::setOpenerForTests(nullptr);
        engine::NetworkReachability::setOverride(nullptr);
    }
};

// The app configuration the tests use: placements and the economy's hints.
inline game::AppConfigData testAppConfig() {
    game::AppConfigData c;
    c.adPlacementNames = {{"MainGameBanner", "main_game_banner"},
                          {"MainGameInterstitial", "main_game_interstitial"},
                          {"HintsRewarded", "hints_rewarded"}};
    c.appEconomicsData.numberOfHintsDictionary = {{game::HintReceivedConditionType::OpenNextLevel, 1},
                                                  {game::HintReceivedConditionType::AdView, 3}};
    c.appCommonConfigData.appLinkIOS = "https://www.example.com/letterbloom/ios";
    c.appCommonConfigData.appLinkAndroid = "https://www.example.com/letterbloom/android";
    return c;
}

// A settings manager holding `config` (and `debug`), as the startup sequence leaves it.
inline game::SettingsManager& installSettings(engine::World& world, game::AppConfigData config = testAppConfig(),
                                              game::DebugConfig debug = {}) {
    auto& s = game::SettingsManager::CreateObject(world.sceneRoot());
    auto* m = s.getComponent<game::SettingsManager>();
    m->SetConfiguration(std::move(config), std::move(debug));
    return *m;
}

// A scene canvas with a popup stack that knows the store, notice and review popups.
inline game::PopupsController& buildPopupScene(engine::World& world) {
    engine::Node& canvas = world.sceneRoot().addChild("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    engine::Node& popups = canvas.addChild("Popups");
    popups.rect().stretchToFill();
    auto& controller = canvas.addComponent<game::PopupsController>();
    controller.popupsParent = &popups;
    controller.commonPopups = {game::StorePopupVC::Template(), game::NoInternetPopupVC::Template(),
                               game::ReviewPopupVC::Template()};
    return controller;
}

} // namespace monetization_fixtures
