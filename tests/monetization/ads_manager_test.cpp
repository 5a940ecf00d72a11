// The advertising facade: what it allows, how it turns a provider's reports (from any thread)
// into main-thread events and callbacks, and the dummy provider of the development host.
#include "MonetizationFixtures.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "monetization/AdRevenueData.h"
#include "monetization/DummyAdsProvider.h"
#include "progress/PlayerData.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <thread>

using game::AdsManager;
using game::AdType;
using monetization_fixtures::FakeAdsProvider;
using testing_support::TestApp;

namespace {

// Tests the advertising facade from both sides: as the game, by calling AdsManager, and as the ad
// network, by calling the listener that FakeAdsProvider was given. A request reaches the provider
// within the call, while a report waits until app.step() runs it on the main thread, where events
// are raised and callbacks answered. Most checks therefore come in pairs around a step. The guard
// is declared after app, so it is destroyed first, and a test that resets the manager no longer
// uses the ads reference afterwards.
struct AdsManagerTest : ::testing::Test {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    // Initialised after guard, whose constructor resets the manager, so this refers to the fresh
    // instance and not to one left by an earlier test.
    AdsManager& ads = AdsManager::Instance();
    std::vector<std::string> events;
    // Declared after events and so destroyed before it: the handlers write into that vector.
    engine::ConnectionList listening;

    // Called only by tests that look at events. Each event becomes one line of text in the order
    // raised, such as "hide Rewarded hints"; an empty placement leaves a trailing space, as in
    // "load Interstitial ".
    void listen() {
        listening += AdsManager::AdWillShow().connect([this](AdType t) { events.push_back("willShow " + name(t)); });
        listening += AdsManager::AdDidHide().connect(
            [this](AdType t, const std::string& p) { events.push_back("hide " + name(t) + " " + p); });
        listening += AdsManager::AdRewardDidReceive().connect([this](const std::string& p) { events.push_back("reward " + p); });
        listening += AdsManager::AdDidLoad().connect(
            [this](AdType t, const std::string& p) { events.push_back("load " + name(t) + " " + p); });
        listening += AdsManager::RewardedAdDidLoad().connect([this] { events.push_back("rewardedLoad"); });
    }
    static std::string name(AdType t) { return std::string(game::enumName(t)); }
};

TEST_F(AdsManagerTest, BeforeInitialisationEveryRequestFailsAtOnceAndNothingIsRaised) {
    listen();
    for (AdType t : {AdType::BannerBottom, AdType::Interstitial, AdType::Rewarded}) {
        // The counter catches a second call, and answer starts as true so that a callback that
        // never ran cannot pass for a refusal. No frame is stepped, so the reply must come within
        // ShowAd.
        int answers = 0;
        bool answer = true;
        ads.ShowAd(t, "p", [&](bool ok) {
            ++answers;
            answer = ok;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(answer);
        EXPECT_FALSE(ads.AdIsReadyForShow(t, "p"));
    }
    EXPECT_EQ(ads.CurrentBannerHeight(), 0);
    ads.ShowAd(AdType::Rewarded, "p");  // no callback: nothing to call
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsManagerTest, TurnedOffAdsStopBannersAndInterstitialsButNotRewardedVideos) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    // Everything is ready, so a refusal below can only come from the switch.
    for (AdType t : {AdType::BannerBottom, AdType::Interstitial, AdType::Rewarded}) fake.ready[t] = true;
    ads.DisableAds(true);
    EXPECT_EQ(engine::Prefs::getInt(AdsManager::k_mandatoryAdsDisabled), 1);

    std::vector<bool> answers;
    for (AdType t : {AdType::BannerBottom, AdType::Interstitial})
        ads.ShowAd(t, "p", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(fake.count("show", AdType::BannerBottom) + fake.count("show", AdType::Interstitial), 0);
    // The fake would report 90; with ads turned off the facade answers 0, so no room is kept for a
    // banner.
    EXPECT_EQ(ads.CurrentBannerHeight(), 0);
    ads.PreloadAd(AdType::Interstitial, "p");
    EXPECT_EQ(fake.count("preload", AdType::Interstitial), 0);

    ads.ShowAd(AdType::Rewarded, "hints");
    EXPECT_EQ(fake.count("show", AdType::Rewarded), 1) << "rewarded videos are never turned off";

    // The switch is stored: a new run starts with ads off; the temporary override wins for the run.
    AdsManager::ResetInstance();
    // The preferences are unloaded together with the manager, so that the next instance has to
    // find the switch in what was stored.
    engine::Prefs::unload();
    EXPECT_TRUE(AdsManager::Instance().MandatoryAdsDisabled());
    // The stored switch is not touched here; the override alone changes the answer.
    AdsManager::TempEnableAllAds = true;
    EXPECT_FALSE(AdsManager::Instance().MandatoryAdsDisabled());
}

TEST_F(AdsManagerTest, ThePlayerRecordsFlagAloneTurnsAdsOff) {
    // A player whose older edition had ads removed: the record says so, the preference does not.
    game::GameDataManager::CreateObject(app.world().sceneRoot());
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    // The interstitial is ready and the preference unset, so the player's record is the only thing
    // that can block it.
    fake.ready[AdType::Interstitial] = true;
    EXPECT_FALSE(ads.MandatoryAdsDisabled());
    game::GameDataManager::Instance()->PlayerData().SetEnableAds(false);
    // The same manager answered false a moment ago: the record is consulted on each question and
    // not just when the manager is created.
    EXPECT_TRUE(ads.MandatoryAdsDisabled());
    EXPECT_FALSE(ads.AdIsReadyForShow(AdType::Interstitial, "p"));
    EXPECT_EQ(ads.CurrentBannerHeight(), 0);
}

TEST_F(AdsManagerTest, ReportsFromANetworkThreadAreHandledInTheNextFrame) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    listen();
    fake.ready[AdType::Interstitial] = fake.ready[AdType::Rewarded] = true;
    std::vector<std::string> answers;
    // who is captured by value because the returned callback outlives this call; answers is shared
    // by reference and outlives both shows.
    auto answer = [&](const char* who) { return [&answers, who](bool ok) { answers.push_back(std::string(who) + (ok ? " true" : " false")); }; };
    ads.ShowAd(AdType::Interstitial, "inter", answer("inter"));
    ads.ShowAd(AdType::Rewarded, "hints", answer("hints"));
    // The willShow events are raised inside ShowAd, before any frame. They are cleared so that the
    // later comparison holds the closing events alone.
    EXPECT_EQ(events, (std::vector<std::string>{"willShow Interstitial", "willShow Rewarded"}));
    events.clear();

    std::thread network([&] {
        // An interstitial's report of "finished" is not a reward.
        fake.listener->OnAdDidClose(AdType::Interstitial, true, "inter");
        fake.listener->OnAdDidClose(AdType::Rewarded, true, "hints");
    });
    // Joining first means both reports have been made by the time answers is read, and that the
    // test never reads it while the other thread runs.
    network.join();
    EXPECT_TRUE(answers.empty()) << "nothing runs on the network thread";
    app.step();
    EXPECT_EQ(answers, (std::vector<std::string>{"inter false", "hints true"}));
    // For the rewarded video the reward comes before the hide event, and the interstitial's
    // finished flag produces no reward line.
    EXPECT_EQ(events, (std::vector<std::string>{"hide Interstitial inter", "reward hints", "hide Rewarded hints"}));
}

TEST_F(AdsManagerTest, ARewardedVideoClosedEarlyAnswersFalseWithoutReward) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    listen();
    fake.ready[AdType::Rewarded] = true;
    int answers = 0;
    // Starts as true, so the check for false fails if the callback never sets it.
    bool watched = true;
    ads.ShowAd(AdType::Rewarded, "hints", [&](bool ok) {
        ++answers;
        watched = ok;
    });
    fake.listener->OnAdDidClose(AdType::Rewarded, false, "hints");
    app.step();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(watched);
    // rfind with position 0 matches only at the start of the text: "reward hints" would be found,
    // "hide Rewarded hints" is not.
    for (auto& e : events) EXPECT_EQ(e.rfind("reward ", 0), std::string::npos) << e;
}

TEST_F(AdsManagerTest, CloseReportsAnswerTheShowsInTheOrderTheyWereMade) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    std::vector<std::string> answers;
    auto show = [&](const std::string& who) {
        // The fake marks an ad as not ready once it is shown, so readiness has to be renewed
        // before each show.
        fake.ready[AdType::Interstitial] = true;
        ads.ShowAd(AdType::Interstitial, who, [&answers, who](bool) { answers.push_back(who); });
    };
    show("first");
    show("second");
    // Two shows are open and one close arrives, so exactly one callback may run, and it must be
    // the older one.
    fake.listener->OnAdDidClose(AdType::Interstitial, false, "first");
    app.step();
    EXPECT_EQ(answers, (std::vector<std::string>{"first"})) << "the first caller is not forgotten";

    // Forgotten callbacks keep their places: the old ad's close answers nobody, a new show
    // is answered by its own close.
    ads.ClearAdsCallbacks();
    show("third");
    fake.listener->OnAdDidClose(AdType::Interstitial, false, "second");
    app.step();
    EXPECT_EQ(answers, (std::vector<std::string>{"first"}));
    // The close of "second" used up the emptied place, so this one reaches the callback of
    // "third". Had clearing removed the place itself, the earlier close would have answered
    // "third" too soon.
    fake.listener->OnAdDidClose(AdType::Interstitial, false, "third");
    app.step();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "third"}));
}

TEST_F(AdsManagerTest, RewardedPreloadRunsOnceAtATimeAndAFailedOneCanBeRetried) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    listen();
    ads.PreloadAd(AdType::Rewarded, "hints");
    // Arrives while the first load is still running, so it must not reach the provider: the count
    // stays at 1.
    ads.PreloadAd(AdType::Rewarded, "hints");
    EXPECT_EQ(fake.count("preload", AdType::Rewarded), 1);
    fake.listener->OnAdDidFinishLoading(AdType::Rewarded, false, "");
    app.step();
    EXPECT_TRUE(events.empty()) << "no load event for a failed load";
    // The failed load has to clear the preloading state, or the retry below would be swallowed
    // like the second request above.
    EXPECT_FALSE(ads.RewardedAdIsPreloading());
    ads.PreloadAd(AdType::Rewarded, "hints");
    EXPECT_EQ(fake.count("preload", AdType::Rewarded), 2);
    fake.listener->OnAdDidFinishLoading(AdType::Rewarded, true, "");
    app.step();
    // The event for rewarded videos comes before the general one.
    EXPECT_EQ(events, (std::vector<std::string>{"rewardedLoad", "load Rewarded "}));
    fake.ready[AdType::Rewarded] = true;
    // Nothing is loading now; this time readiness is what stops the request.
    ads.PreloadAd(AdType::Rewarded, "hints");
    EXPECT_EQ(fake.count("preload", AdType::Rewarded), 2) << "a ready video is not loaded again";
}

TEST_F(AdsManagerTest, ABannerHiddenBeforeItLoadedIsHiddenAgainWhenItLoads) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    ads.HideBanner();
    // The hide request is passed on at once, although no banner has loaded yet.
    EXPECT_EQ(fake.count("hideBanner", AdType::BannerBottom), 1);
    fake.listener->OnAdDidFinishLoading(AdType::BannerBottom, true, "banner");
    app.step();
    // The load report makes the facade repeat the hide, so the count goes from 1 to 2.
    EXPECT_EQ(fake.count("hideBanner", AdType::BannerBottom), 2);

    // Asking to show it clears the wish to hide it.
    fake.ready[AdType::BannerBottom] = true;
    ads.ShowAd(AdType::BannerBottom, "main_game_banner");
    fake.listener->OnAdDidFinishLoading(AdType::BannerBottom, true, "banner");
    app.step();
    // Still 2: this load followed a show request, so no further hide is sent.
    EXPECT_EQ(fake.count("hideBanner", AdType::BannerBottom), 2);
    EXPECT_EQ(ads.CurrentBannerHeight(), 90);
}

TEST_F(AdsManagerTest, ReportsQueuedBeforeTheManagerWentAreDropped) {
    FakeAdsProvider& fake = monetization_fixtures::installFakeProvider();
    game::IAdsListener* listener = fake.listener;
    bool called = false;
    fake.ready[AdType::Rewarded] = true;
    ads.ShowAd(AdType::Rewarded, "hints", [&](bool) { called = true; });
    listener->OnAdDidClose(AdType::Rewarded, true, "hints");  // queued
    // The close report is already waiting for the next frame. When that frame comes its manager is
    // gone, and the report must end there without reaching the callback.
    AdsManager::ResetInstance();                              // before the frame that would run it
    app.step();
    EXPECT_FALSE(called);
}

TEST_F(AdsManagerTest, ANewProviderKeepsReceivingReportsAfterTheOldOneIsGone) {
    monetization_fixtures::installFakeProvider();
    // Replaces the first provider, whose reference is not kept because the facade no longer holds
    // it.
    FakeAdsProvider& second = monetization_fixtures::installFakeProvider();
    app.step(2);  // what the first installation left behind is cleared away
    // Connected only after the two frames, so that events can hold nothing but the second
    // provider's report.
    listen();
    second.listener->OnAdDidFinishLoading(AdType::Interstitial, true, "");
    app.step();
    EXPECT_EQ(events, (std::vector<std::string>{"load Interstitial "}));
}

TEST_F(AdsManagerTest, TheDevelopmentHostsDummyAdsCompleteInTheNextFrame) {
    ads.InitializeAdNetworks(std::make_unique<game::DummyAdsProvider>());
    listen();
    EXPECT_EQ(ads.CurrentBannerHeight(), game::DummyAdsProvider::c_currentBannerHeight);
    EXPECT_TRUE(ads.AdIsReadyForShow(AdType::BannerBottom, ""));
    // Unlike the banner, a rewarded video has to be preloaded, and a frame has to pass, before it
    // can be shown.
    EXPECT_FALSE(ads.AdIsReadyForShow(AdType::Rewarded, "hints"));
    ads.PreloadAd(AdType::Rewarded, "hints");
    ads.PreloadAd(AdType::Interstitial, "inter");
    app.step();
    std::vector<std::string> answers;
    ads.ShowAd(AdType::Rewarded, "hints", [&](bool ok) { answers.push_back(ok ? "rewarded true" : "rewarded false"); });
    ads.ShowAd(AdType::Interstitial, "inter", [&](bool ok) { answers.push_back(ok ? "inter true" : "inter false"); });
    EXPECT_TRUE(answers.empty());
    app.step();
    // Both dummy ads run to completion, but only the rewarded one answers true; an interstitial's
    // answer stays false however it ends.
    EXPECT_EQ(answers, (std::vector<std::string>{"rewarded true", "inter false"}));
    EXPECT_FALSE(ads.AdIsReadyForShow(AdType::Rewarded, "hints")) << "a shown video is used up";
}

} // namespace
