// The hint store as a player uses it: the products listed, a video watched through the
// advertising facade, the hints in the wallet and on disk, and the no-internet notice.
#include "MonetizationFixtures.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "monetization/ProductsListViewVC.h"
#include "monetization/SimulatedMediationAdsProvider.h"
#include "monetization/StoreProductCellVC.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <optional>

using game::AdType;
using game::StorePopupVC;
using testing_support::TestApp;

namespace {

// Plays through the hint store from opening it to hints in the wallet and in the save file.
// StoreWorld builds the settings, the player record, this catalogue, a fake ad provider and the
// popups. Most of the tests then act as the ad network by setting the ready flag and sending load
// or close reports through the provider's listener. The last test puts the simulated network in
// its place and drives it with a manual clock. The player starts with 2 hints and a watched video
// pays 3, so 5 is the total expected after a reward.
const char* kCatalogue = R"({"_hintsProducts": [
    {"_productId": "video", "_purchaseMethod": "VideoAd", "_quantity": 7, "showProfitablyMark": true},
    {"_productId": "pack", "_purchaseMethod": "InGameCurrency", "_quantity": 10, "_isActive": false, "_isVisible": true,
     "_priceText": "500"}
]})";

// A world with the settings, the player record, a catalogue, a fake ad network and a popup stack.
struct StoreWorld {
    TestApp app;
    // The guard stands after the app, so it is destroyed first and the ad provider is gone before
    // the world it reports to.
    monetization_fixtures::ResetGuard guard;
    monetization_fixtures::FakeAdsProvider* fake = nullptr;
    game::PopupsController* popups = nullptr;
    std::vector<std::string> finished;

    explicit StoreWorld(game::DebugConfig debug = {}) {
        monetization_fixtures::installSettings(app.world(), monetization_fixtures::testAppConfig(), debug);
        game::GameDataManager::CreateObject(app.world().sceneRoot());
        // A known starting amount that differs from both the video's 3 hints and the pack's 10, so
        // a wrong payment shows in the total.
        player().hints = 2;
        game::GameDataManager::Instance()->StoreProductsProvider().Load(game::StoreProductsDatabaseConfig::FromJsonText(kCatalogue, "test"));
        fake = &monetization_fixtures::installFakeProvider();
        popups = &monetization_fixtures::buildPopupScene(app.world());
        engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::ReachableViaLocalAreaNetwork; });
        app.step();
    }
    // The store's callback holds this object's address and writes to its list, so a copy would
    // leave the callback tied to the original.
    StoreWorld(const StoreWorld&) = delete;
    game::PlayerData& player() { return game::GameDataManager::Instance()->PlayerData(); }
    // Returns null when the store does not open, as happens without internet, so a test has to
    // check the result before it uses the cells.
    StorePopupVC* open() {
        StorePopupVC* store = StorePopupVC::TryShowStorePopup(
            *popups,
            [this](const game::StoreProductPtr& p, StorePopupVC::Result r) {
                finished.push_back(p->ProductId() + " " + std::string(game::enumName(r)));
            },
            {});
        app.step(30);  // the pop-in
        return store;
    }
    std::vector<game::StoreProductCellVC*> cells(StorePopupVC* store) { return store->_productsListViewVC->Cells(); }
    // Reads the player file itself rather than the record in memory, which shows that the hints
    // were really saved. A missing or unreadable file gives no value, and that never equals an
    // expected number.
    std::optional<int> savedHints() {
        auto text = engine::Files::readText(game::PlayerDataProvider::FilePath());
        if (!text) return std::nullopt;
        auto p = game::PlayerData::DecodeData(*text);
        return p ? std::optional<int>(p->Hints()) : std::nullopt;
    }
    // Stands in for the network's report that the video was closed. The frame after it lets the
    // facade handle the report and the store react.
    void closeRewarded(bool watched) {
        fake->listener->OnAdDidClose(AdType::Rewarded, watched, "hints_rewarded");
        app.step();
    }
};

// Taking StoreWorld as a base gives each test a fresh world and lets its members be used by their
// plain names.
struct StorePopupTest : ::testing::Test, StoreWorld {};

TEST_F(StorePopupTest, TheVideoProductAppearsAsSoonAsAVideoHasLoaded) {
    engine::Log::Capture log;
    StorePopupVC* store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(cells(store).empty());
    EXPECT_TRUE(store->emptyNotice->activeInHierarchy()) << "an empty store says so";
    EXPECT_TRUE(log.contains("Rewarded ad is not ready. Will hide WatchAd product data"));

    // Both lines are needed: the flag is what the store finds when it asks whether a video is
    // ready, and the report is what makes an open store ask again.
    fake->ready[AdType::Rewarded] = true;
    fake->listener->OnAdDidFinishLoading(AdType::Rewarded, true, "");
    app.step();
    ASSERT_EQ(cells(store).size(), 1u);
    game::StoreProductCellVC* cell = cells(store)[0];
    EXPECT_EQ(cell->Product()->ProductId(), "video");
    // The catalogue gives the video a quantity of 7, but the economy pays 3 hints for an ad view,
    // and that is the number shown. No localization manager is created here, so the label shows
    // the key instead of a translated word.
    EXPECT_EQ(cell->_productLabel->text(), "3\nkStoreHints") << "one video's hints from the economy, not the quantity";
    EXPECT_EQ(cell->_priceLabel->text(), "kStoreWatchVideo");
    EXPECT_TRUE(cell->_adImage->activeInHierarchy());
    EXPECT_TRUE(cell->_profitablyMark->activeInHierarchy());
    EXPECT_FALSE(store->emptyNotice->activeInHierarchy());
}

TEST_F(StorePopupTest, TheVideoPaysTheConfiguredHintsOnlyWhenWatchedToTheEnd) {
    fake->ready[AdType::Rewarded] = true;
    StorePopupVC* store = open();
    ASSERT_EQ(cells(store).size(), 1u);

    // Closed early: nothing given, nothing saved, nothing raised; a new video is asked for.
    const int preloads = fake->count("preload", AdType::Rewarded);
    app.tap(cells(store)[0]->node());
    ASSERT_EQ(fake->count("show", AdType::Rewarded), 1);
    EXPECT_EQ(fake->calls.back().placement, "hints_rewarded");
    closeRewarded(false);
    EXPECT_EQ(player().Hints(), 2);
    EXPECT_TRUE(finished.empty());
    EXPECT_GT(fake->count("preload", AdType::Rewarded), preloads);

    // Watched to the end: the economy's 3 hints, saved at once, the finish event once.
    fake->ready[AdType::Rewarded] = true;
    fake->listener->OnAdDidFinishLoading(AdType::Rewarded, true, "");
    app.step();
    ASSERT_EQ(cells(store).size(), 1u);
    app.tap(cells(store)[0]->node());
    closeRewarded(true);
    EXPECT_EQ(player().Hints(), 5);
    EXPECT_EQ(savedHints(), 5);
    // One entry after two videos shows that the one closed early raised no event.
    EXPECT_EQ(finished, (std::vector<std::string>{"video Success"}));
    EXPECT_EQ(store->walletLabel->text(), "5");
}

TEST_F(StorePopupTest, AVideoThatClosesAfterTheStoreHasGoneStillPays) {
    fake->ready[AdType::Rewarded] = true;
    StorePopupVC* store = open();
    app.tap(cells(store)[0]->node());
    // The weak reference turns empty when the popup is destroyed. It proves that the close below
    // reaches a game with no store left, so the payment cannot depend on the popup.
    engine::WeakRef<StorePopupVC> ref(store);
    store->Hide();
    app.step(30);
    ASSERT_FALSE(ref) << "the store is gone";
    closeRewarded(true);
    EXPECT_EQ(player().Hints(), 5);
    EXPECT_EQ(savedHints(), 5);
}

TEST_F(StorePopupTest, WithoutInternetTheNoticeComesInsteadOfTheStore) {
    // Replaces the reachable state set up by StoreWorld, and has to come before the store is asked
    // for, because that is when the notice is chosen instead.
    engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::NotReachable; });
    EXPECT_EQ(open(), nullptr);
    auto* notice = popups->GetCurrentPopupVC<game::NoInternetPopupVC>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(popups->GetCurrentPopupVC<StorePopupVC>(), nullptr);
    EXPECT_EQ(notice->messageLabel->text(), "kNoInternetMessage");
    // The tap goes by node path, so renaming a node in the popup's template breaks this line.
    app.tap("Canvas/Popups/NoInternetPopup/Body/OkButton");
    app.step(20);
    EXPECT_FALSE(popups->HasActivePopup());
}

TEST(StorePopupDebug, InactiveProductsAreListedOnlyWithTheDebugSwitch) {
    for (bool showAll : {false, true}) {
        game::DebugConfig debug;
        debug.showAllStoreProducts = showAll;
        // Each round builds a whole new world with its own debug settings. A plain TEST is used
        // because the StorePopupTest fixture builds its world with the defaults.
        StoreWorld w(debug);
        StorePopupVC* store = w.open();
        std::vector<std::string> listed;
        for (auto* cell : store->_productsListViewVC->Cells()) listed.push_back(cell->Product()->ProductId());
        // No video is ready either: the switch shows the video product too.
        EXPECT_EQ(listed, showAll ? (std::vector<std::string>{"video", "pack"}) : std::vector<std::string>{}) << showAll;
        if (showAll) {
            auto* pack = store->_productsListViewVC->Cells()[1];
            // A pack shows its own quantity of 10, unlike the video, whose number comes from the
            // economy.
            EXPECT_EQ(pack->_productLabel->text(), "10\nkStoreHints");
            EXPECT_EQ(pack->_priceLabel->text(), "500");
            EXPECT_FALSE(pack->_adImage->activeSelf());
            // Taking a product paid in game currency changes nothing and reports nothing.
            w.app.tap(pack->node());
            EXPECT_EQ(w.fake->count("show", AdType::Rewarded), 0);
            EXPECT_EQ(w.player().Hints(), 2);
            EXPECT_TRUE(w.finished.empty());
        }
    }
}

TEST(StorePopupWithNetwork, AVideoFromTheSimulatedNetworkFillsTheWallet) {
    StoreWorld w;
    auto clock = std::make_shared<monetization_fixtures::ManualClock>();
    game::SimulatedAdsSettings settings;
    settings.initSeconds = 0.5f;
    // Start-up takes 0.5 seconds and a load exactly 1, so a video asked for at the start is ready
    // at 1.5, just inside the 1.6 passed below.
    settings.loadSecondsMin = settings.loadSecondsMax = 1;
    settings.fillRate = 1;
    settings.rewardedSeconds = 2;
    settings.seed = 3;
    auto provider = std::make_unique<game::SimulatedMediationAdsProvider>(
        game::SimulatedMediationAdsProvider::Config{"sim-app-key", true, 30, true}, settings, clock);
    game::SimulatedMediationAdsProvider* network = provider.get();
    // The facade gives up the fake provider here, so the world's fake pointer and closeRewarded
    // must not be used in the rest of this test.
    game::AdsManager::Instance().InitializeAdNetworks(std::move(provider));
    auto pass = [&](double seconds) {
        for (double left = seconds; left > 1e-9; left -= 0.05) {
            // The clock moves in small steps, and the network thread finishes its work after each,
            // so a report that follows from another is timed correctly.
            clock->advance(std::min(0.05, left));
            network->WaitUntilIdle();
        }
        w.app.step();
    };

    StorePopupVC* store = w.open();
    EXPECT_TRUE(w.cells(store).empty());
    // The network does not load rewarded videos by itself, so the test has to ask for the first
    // one.
    game::AdsManager::Instance().PreloadAd(AdType::Rewarded, "hints_rewarded");
    pass(1.6);
    ASSERT_EQ(w.cells(store).size(), 1u) << "listed once the network has a video";

    w.app.tap(w.cells(store)[0]->node());
    ASSERT_NE(network->OverlayOnScreen(), nullptr);
    // 122 frames cover the video's 2 seconds with two to spare, so the close counts as watched to
    // the end.
    w.app.step(2 * 60 + 2);  // the whole video
    w.app.tap(*network->OverlayOnScreen()->find("Screen/CloseButton"));
    // The tap alone pays nothing: the close is reported in network time, and the frame at the end
    // of this pass brings it to the store.
    pass(0.3);
    EXPECT_EQ(w.player().Hints(), 5);
    EXPECT_EQ(w.savedHints(), 5);
    EXPECT_EQ(w.finished, (std::vector<std::string>{"video Success"}));
    EXPECT_TRUE(game::AdsManager::Instance().RewardedAdIsPreloading()) << "the store asked for the next video";
}

} // namespace
