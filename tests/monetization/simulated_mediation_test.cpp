// The simulated mediation network as the game meets it: loads that take network time and may
// not fill, reports from its own thread, test ads on screen that the player closes with a tap,
// child-directed treatment, and shutting down with reports still on their way.
#include "MonetizationFixtures.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "monetization/AdRevenueData.h"
#include "monetization/SimulatedAdOverlay.h"
#include "monetization/SimulatedMediationAdsProvider.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::AdsManager;
using game::AdType;
using game::SimulatedMediationAdsProvider;
using monetization_fixtures::ManualClock;
using testing_support::TestApp;

namespace {

// Runs the simulated mediation provider behind the real AdsManager and checks loading, showing,
// closing, privacy settings and shutdown. Two kinds of time are kept apart: the manual clock
// drives loads and reports on the network thread, while app frames drive the countdown of an ad on
// screen. A typical test starts the network, passes about three seconds so that an ad is loaded,
// shows it, steps frames, taps the close button and passes a little more network time for the
// close to arrive. The short fixed timings set here are what the numbers in the tests are worked
// out from.
game::SimulatedAdsSettings quickSettings(float fillRate = 1.0f) {
    game::SimulatedAdsSettings s;
    s.initSeconds = 1;
    // Equal bounds take the chance out of the load time. With one second to start up and two to
    // load, the first ads are ready at exactly 3 seconds.
    s.loadSecondsMin = s.loadSecondsMax = 2;
    s.fillRate = fillRate;
    s.retrySeconds = 5;
    s.reportSeconds = 0.1f;
    s.interstitialSeconds = 0.5f;
    s.rewardedSeconds = 1;
    s.seed = 7;
    return s;
}

// Members are destroyed from the last to the first: the connections go before the list they write
// to, and the guard stops the network before the app and its world go. The clock is shared with
// the provider because the network thread reads it.
struct SimulatedMediationTest : ::testing::Test {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    SimulatedMediationAdsProvider* network = nullptr;
    std::vector<std::string> hides;
    engine::ConnectionList listening;

    void start(SimulatedMediationAdsProvider::Config config = {"sim-app-key", true, 30, true},
               game::SimulatedAdsSettings settings = quickSettings()) {
        auto p = std::make_unique<SimulatedMediationAdsProvider>(std::move(config), settings, clock);
        // The raw pointer is kept because ownership moves to the facade on the next line. It is
        // valid until AdsManager is reset or given another provider.
        network = p.get();
        AdsManager::Instance().InitializeAdNetworks(std::move(p));
        listening += AdsManager::AdDidHide().connect(
            [this](AdType t, const std::string& placement) { hides.push_back(std::string(game::enumName(t)) + " " + placement); });
    }
    // Network time passes; every report it brings is made and handled.
    // In small steps, as real time passes: a report that leads to another is timed from when
    // it was made.
    void pass(double seconds) {
        // A pass of 0.2 makes four steps of 0.05, and min shortens the last step when the time
        // does not divide evenly. The 1e-9 limit keeps a rounding remainder from causing one more
        // step.
        for (double left = seconds; left > 1e-9; left -= 0.05) {
            clock->advance(std::min(0.05, left));
            // Waiting here lets the network thread finish what has come due before the clock moves
            // again, so the outcome does not depend on how the threads are scheduled.
            network->WaitUntilIdle();
        }
        // The reports are queued for the main thread, and this frame hands them to the facade and
        // its listeners. It is a single frame, so passing network time hardly moves an ad's
        // countdown.
        app.step();
    }
    engine::Node* closeButton() {
        engine::Node* overlay = network->OverlayOnScreen();
        // Null means that no ad is on screen. A button that is found may still be inactive while
        // the countdown runs, which is why tapClose checks both.
        return overlay ? overlay->find("Screen/CloseButton") : nullptr;
    }
    void tapClose() {
        engine::Node* close = closeButton();
        ASSERT_TRUE(close && close->activeInHierarchy());
        app.tap(*close);
    }
    // Frames of game time for an overlay's countdown.
    void watch(float seconds) { app.step(static_cast<int>(seconds * 60) + 2); }
};

TEST_F(SimulatedMediationTest, LoadsTakeNetworkTimeAndOnlyBannersAndInterstitialsCacheThemselves) {
    start();
    auto& ads = AdsManager::Instance();
    ads.PreloadAd(AdType::Rewarded, "hints_rewarded");  // asked before the network is ready
    pass(2.9);
    // Start-up takes 1 second and a load 2, so at 2.9 nothing can be ready, and the 0.2 below
    // crosses the 3 second mark.
    EXPECT_FALSE(ads.AdIsReadyForShow(AdType::Interstitial, "inter"));
    pass(0.2);
    // Nobody asked for the interstitial or the banner: the network loads those by itself. The
    // rewarded video is there only because of the request above.
    EXPECT_TRUE(ads.AdIsReadyForShow(AdType::Interstitial, "inter"));
    EXPECT_TRUE(ads.AdIsReadyForShow(AdType::BannerBottom, "banner"));
    EXPECT_TRUE(ads.AdIsReadyForShow(AdType::Rewarded, "hints_rewarded")) << "the early request waited for the network";
    EXPECT_EQ(ads.CurrentBannerHeight(), 150);
}

TEST_F(SimulatedMediationTest, ARewardedVideoWatchedToTheEndPaysAndReportsItsImpression) {
    start();
    std::vector<std::string> impressions;  // what the analytics sender hears
    listening += AdsManager::AdRevenueDidReceive().connect([&](const game::AdRevenueData& d) { impressions.push_back(d.AdType); });
    std::vector<std::string> rewards;
    listening += AdsManager::AdRewardDidReceive().connect([&](const std::string& p) { rewards.push_back(p); });
    AdsManager::Instance().PreloadAd(AdType::Rewarded, "hints_rewarded");
    pass(3.1);
    // Counting the answers as well as keeping the last one shows that the callback runs exactly
    // once.
    int answers = 0;
    bool watched = false;
    AdsManager::Instance().ShowAd(AdType::Rewarded, "hints_rewarded", [&](bool ok) {
        ++answers;
        watched = ok;
    });
    ASSERT_NE(network->OverlayOnScreen(), nullptr) << "the test ad is on screen";
    app.step();
    pass(0.2);  // the shown report and its revenue
    EXPECT_EQ(impressions, (std::vector<std::string>{"Rewarded"}));

    // The video lasts one second of game time, so these 62 frames see it through to the end, which
    // is what makes the close below count as watched.
    watch(1);
    tapClose();
    EXPECT_EQ(answers, 0) << "the close comes from the network a little later";
    // Reports take 0.1 seconds of network time, so 0.2 is enough for the close to arrive and for
    // the callback and the reward to follow.
    pass(0.2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(watched);
    EXPECT_EQ(rewards, (std::vector<std::string>{"hints_rewarded"}));
    EXPECT_EQ(network->OverlayOnScreen(), nullptr);
}

TEST_F(SimulatedMediationTest, ARewardedVideoClosedEarlyPaysNothing) {
    start();
    int rewards = 0;
    listening += AdsManager::AdRewardDidReceive().connect([&](const std::string&) { ++rewards; });
    AdsManager::Instance().PreloadAd(AdType::Rewarded, "hints_rewarded");
    pass(3.1);
    std::vector<bool> answers;
    AdsManager::Instance().ShowAd(AdType::Rewarded, "hints_rewarded", [&](bool ok) { answers.push_back(ok); });
    // Five frames are far less than the 60 the video lasts. A rewarded video can be closed at this
    // point, but the close then answers false and no reward is raised.
    app.step(5);
    tapClose();
    pass(0.2);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(rewards, 0);
}

TEST_F(SimulatedMediationTest, InterstitialsCloseOnlyAfterTheirCountdownAndInTheOrderShown) {
    start();
    pass(3.1);
    std::vector<std::string> answers;
    // The callbacks write the name of their show into one list, so the checks below see the order
    // of the answers as well as their values.
    AdsManager::Instance().ShowAd(AdType::Interstitial, "first", [&](bool ok) { answers.push_back(ok ? "first true" : "first false"); });
    app.step();
    EXPECT_FALSE(closeButton()->activeInHierarchy()) << "not closable yet";
    // The network caches the next one at once; a second show waits behind the first.
    pass(2.1);
    ASSERT_TRUE(AdsManager::Instance().AdIsReadyForShow(AdType::Interstitial, "second"));
    AdsManager::Instance().ShowAd(AdType::Interstitial, "second", [&](bool ok) { answers.push_back(ok ? "second true" : "second false"); });
    watch(0.5);
    tapClose();
    pass(0.2);
    // An interstitial answers false even when its countdown has run out. Code that waits for the
    // close must not take that false for a failure to show.
    EXPECT_EQ(answers, (std::vector<std::string>{"first false"}));
    ASSERT_NE(network->OverlayOnScreen(), nullptr) << "the second ad follows";
    watch(0.5);
    tapClose();
    pass(0.2);
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second false"}));
    // Each hide carries the placement given to its own show, although both ads came from the same
    // automatic loading.
    EXPECT_EQ(hides, (std::vector<std::string>{"Interstitial first", "Interstitial second"}));
}

TEST_F(SimulatedMediationTest, WithoutAKeyNothingFillsAndTheKeyIsNeverLogged) {
    engine::Log::Capture log;
    // The fill rate is still 1 here, so the empty key alone is what keeps the loads from filling.
    start({"", true, 30, false});
    auto& ads = AdsManager::Instance();
    ads.PreloadAd(AdType::Rewarded, "hints_rewarded");
    pass(3.1);
    EXPECT_FALSE(ads.AdIsReadyForShow(AdType::Rewarded, "hints_rewarded"));
    EXPECT_FALSE(ads.RewardedAdIsPreloading()) << "a failed load can be asked for again";
    EXPECT_TRUE(log.contains("no application key configured"));
    EXPECT_TRUE(log.contains("Rewarded video failed to load"));
    // A show that reaches the network without an ad is a close that did not finish.
    network->ShowAd(AdType::Interstitial, "inter");
    pass(0.2);
    EXPECT_EQ(hides, (std::vector<std::string>{"Interstitial inter"}));

    // The reset destroys the first provider and leaves the network pointer stale until the next
    // start assigns it again.
    AdsManager::ResetInstance();
    engine::Log::Capture keyed;
    // With a key but a fill rate of 0 each load fails, which brings out the retry messages where
    // the key could slip into the log.
    game::SimulatedAdsSettings s = quickSettings(0.0f);
    start({"secret-key-4711", true, 30, false}, s);
    pass(3.1);
    // The first load fails at 3 seconds, the retry begins at 8 and fails at 10. The two passes
    // reach 10.2, so at least two failures have been logged.
    pass(7.1);  // automatic loads retry after a failure (5 s), and the retry takes its load time (2 s)
    for (const auto& line : keyed.lines()) EXPECT_EQ(line.text.find("secret-key-4711"), std::string::npos) << line.text;
    EXPECT_GE(keyed.countContaining("OnAdDidFinishLoading: Interstitial. Success: false"), 2);
}

TEST_F(SimulatedMediationTest, PlayersOfThirteenOrLessGetChildDirectedTreatmentWhateverTheirConsent) {
    struct Case {
        int age;
        // Age 13 is still treated as a child and 14 is not. Age 0 falls on the child side as well,
        // and the consent given makes no difference on that side.
        bool consent;
        bool child;
    } cases[] = {{13, true, true}, {5, false, true}, {0, true, true}, {14, true, false}, {40, false, false}};
    struct Ignore : game::IAdsListener {
        void OnAdDidFinishLoading(AdType, bool, const std::string&) override {}
        void OnAdDidShow(AdType, bool, const std::string&) override {}
        void OnAdDidClose(AdType, bool, const std::string&) override {}
        void OnAdDidClick(AdType, const std::string&) override {}
        void OnAdRevenueDidReceive(const game::AdRevenueData&) override {}
    };
    for (const Case& c : cases) {
        Ignore ignore;  // outlives the network below
        // The provider is made without the facade, because only the settings that Initialize
        // derives from the age and the consent are of interest.
        SimulatedMediationAdsProvider p({"key", c.consent, c.age, false}, quickSettings(), clock);
        p.Initialize(&ignore);
        const auto& s = p.Settings();
        EXPECT_EQ(s.childDirectedTreatment, c.child) << c.age;
        EXPECT_EQ(s.userAge, c.age);
        if (c.child) {
            EXPECT_EQ(s.disabledNetworks, SimulatedMediationAdsProvider::ChildRestrictedNetworks());
            // The case of age 13 with consent reaches this line too, so the restricted values have
            // to replace a consent that was given.
            EXPECT_EQ(s.ccpa, SimulatedMediationAdsProvider::CcpaConsent::OptOut);
            EXPECT_EQ(s.gdpr, SimulatedMediationAdsProvider::GdprConsent::NonPersonalized);
        } else {
            EXPECT_TRUE(s.disabledNetworks.empty());
        }
    }
    // The size is pinned, so adding or removing a restricted network has to be matched here on
    // purpose.
    EXPECT_EQ(SimulatedMediationAdsProvider::ChildRestrictedNetworks().size(), 26u);
}

TEST_F(SimulatedMediationTest, ShuttingDownWithReportsOnTheirWayIsSafe) {
    {
        // This second app lives only inside the block, beside the fixture's own, so that its world
        // can end before the network does.
        TestApp shortLived;
        auto p = std::make_unique<SimulatedMediationAdsProvider>(SimulatedMediationAdsProvider::Config{"key", true, 30, false},
                                                                 quickSettings(), clock);
        SimulatedMediationAdsProvider* net = p.get();
        AdsManager::Instance().InitializeAdNetworks(std::move(p));
        // One jump past the 3 seconds is enough here, since the aim is only to have reports made.
        // No frame follows, so they are still waiting in the queue when the world is destroyed.
        clock->advance(3.1);
        net->WaitUntilIdle();  // reports queued into the short-lived world
        // Its world goes first; the network keeps running and reports into nothing.
    }
    // The facade still owns the running provider at this point, and ten more seconds give its
    // thread work to report with that world gone.
    clock->advance(10);
    AdsManager::ResetInstance();  // stops the network thread
    // Nothing of the stopped network arrives afterwards, however much network time passes.
    int reports = 0;
    engine::ConnectionList heard;
    // The listeners are connected after the reset, so whatever they count could only have come
    // from the stopped network.
    heard += AdsManager::AdDidLoad().connect([&](AdType, const std::string&) { ++reports; });
    heard += AdsManager::AdDidHide().connect([&](AdType, const std::string&) { ++reports; });
    app.step();
    // The count is taken before the clock moves on, so work left over from the shutdown is told
    // apart from work that appears in the 30 seconds after it.
    const std::size_t queued = app.world().mainThreadQueue().pending();
    clock->advance(30);
    app.step(3);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(app.world().mainThreadQueue().pending(), 0u);
    EXPECT_EQ(queued, 0u);
}

} // namespace
