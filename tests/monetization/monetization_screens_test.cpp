// What the player sees of the store, the notices, the review prompt and the test ads, in the
// shipped texts of each language: drawn without errors, every text localized. Set
// LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "MonetizationFixtures.h"
#include "engine/core/Log.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Node.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "monetization/SimulatedAdOverlay.h"
#include "progress/PlayerData.h"
#include "services/ReviewController.h"
#include "settings/LocalizationManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cctype>

using game::AdType;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

// Draws the store, the notices, the review prompt and the test ads once per language and checks
// what ends up on screen. Each case builds a Screens world with real localized texts, a fake ad
// provider and a popup stack, opens one popup or ad overlay in it, and calls save. That call lets
// the picture settle, takes it, and fails on a logged error or on a label that still shows a
// localization key. Conditions such as a ready video or a lost connection have to be set before
// the popup is opened.
const char* kCatalogue = R"({"_hintsProducts": [
    {"_productId": "hints_video", "_purchaseMethod": "VideoAd", "showProfitablyMark": true},
    {"_productId": "hints_pack_10", "_purchaseMethod": "InGameCurrency", "_quantity": 10, "_isActive": false, "_priceText": "500"},
    {"_productId": "hints_pack_30", "_purchaseMethod": "InGameCurrency", "_quantity": 30, "_isActive": false, "_priceText": "1200", "showProfitablyMark": true}
]})";

// The order of the members matters. The guard is built before the constructor body installs
// anything and is destroyed before the app, so the ad provider goes while its world still stands.
// The log capture is already running when the body starts, so errors made during the setup count
// in save as well.
struct Screens {
    TestApp app;
    Screenshot shot{app, 540, 960};
    monetization_fixtures::ResetGuard guard;
    engine::Log::Capture log;
    monetization_fixtures::FakeAdsProvider* fake = nullptr;
    game::PopupsController* popups = nullptr;

    Screens(const std::string& language, game::DebugConfig debug = {}) {
        auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
        m->SwitchLanguage(game::LanguageForIdString(language), nullptr);
        // The language may take some frames to load. Popups built before that would not have their
        // texts, so the constructor waits here before it builds the rest.
        app.stepUntil([m] { return m->IsInitialized(); }, 10);
        monetization_fixtures::installSettings(app.world(), monetization_fixtures::testAppConfig(), debug);
        game::GameDataManager::CreateObject(app.world().sceneRoot());
        game::GameDataManager::Instance()->PlayerData().hints = 4;
        game::GameDataManager::Instance()->StoreProductsProvider().Load(game::StoreProductsDatabaseConfig::FromJsonText(kCatalogue, "test"));
        fake = &monetization_fixtures::installFakeProvider();
        popups = &monetization_fixtures::buildPopupScene(app.world());
        // The game behind the popups.
        engine::Node& bg = app.world().find("Canvas")->addChild("Background");
        bg.rect().stretchToFill();
        bg.addComponent<engine::Image>().sprite = "ui/background";
        // The background is added after the Popups node, so it would come later among the canvas
        // children and cover the popups if it were not moved to the front.
        bg.setAsFirstSibling();
        engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::ReachableViaLocalAreaNetwork; });
        app.step();
    }
    void save(const std::string& name) {
        // Forty frames let a popup finish its opening movement, so the picture and the label check
        // see its resting state.
        app.step(40);
        shot.take();
        shot.saveIfAsked(name);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << (log.texts(engine::LogLevel::Error).empty() ? "" : log.texts(engine::LogLevel::Error)[0]);
        // Every text a player reads is a text, not a key.
        std::vector<engine::Label*> labels;
        app.world().persistentRoot().getComponentsInChildren(labels);
        app.world().sceneRoot().getComponentsInChildren(labels);
        // A key is recognised by a small k followed by a capital, as in kStoreHints, while a word
        // such as kilo passes. The cast is needed because the bytes of Cyrillic or Turkish letters
        // can be negative as char, which isupper does not accept.
        for (auto* l : labels) EXPECT_FALSE(l->text().size() > 1 && l->text()[0] == 'k' && std::isupper(static_cast<unsigned char>(l->text()[1])))
            << name << ": " << l->text();
    }
};

class StoreScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(StoreScreens, TheStoreWithItsVideoAndWithEveryProduct) {
    const std::string id = GetParam();
    {
        Screens s(id);
        // The store leaves the video product out while no rewarded ad is ready, so the flag is set
        // before the popup opens.
        s.fake->ready[AdType::Rewarded] = true;
        ASSERT_NE(game::StorePopupVC::TryShowStorePopup(*s.popups, {}, {}), nullptr);
        s.save("store_" + id);
    }
    {
        game::DebugConfig all;
        // The two hint packs are inactive in the catalogue above. This switch makes the store list
        // them, so that their cells are drawn too.
        all.showAllStoreProducts = true;
        Screens s(id, all);
        s.fake->ready[AdType::Rewarded] = true;
        game::StorePopupVC::TryShowStorePopup(*s.popups, {}, {});
        s.save("store_all_" + id);
    }
}

TEST_P(StoreScreens, TheNoticesAndTheReviewPrompt) {
    const std::string id = GetParam();
    {
        Screens s(id);
        game::StorePopupVC::TryShowStorePopup(*s.popups, {}, {});  // no video yet
        s.save("store_empty_" + id);
    }
    {
        Screens s(id);
        // This has to follow the construction of Screens, which sets the network as reachable. The
        // guard removes the override when the block ends.
        engine::NetworkReachability::setOverride([] { return engine::NetworkReachabilityStatus::NotReachable; });
        game::StorePopupVC::TryShowStorePopup(*s.popups, {}, {});
        s.save("no_internet_" + id);
    }
    {
        Screens s(id);
        auto& review = s.app.world().sceneRoot().addChild("Review").addComponent<game::ReviewController>();
        // The controller shows its prompt through this popup stack, so it is set before the prompt
        // is asked for.
        review.popupsController = s.popups;
        review.TryShowReviewPopup(1, 4, {});
        s.save("review_" + id);
    }
}

TEST_P(StoreScreens, TheTestAds) {
    const std::string id = GetParam();
    for (AdType t : {AdType::Interstitial, AdType::Rewarded, AdType::BannerBottom}) {
        // Each ad type gets a world of its own, so an overlay left from the type before cannot
        // appear in the picture or in the label check.
        Screens s(id);
        game::SimulatedAdOverlay::Build(t, t == AdType::BannerBottom ? "main_game_banner" : "hints_rewarded", "applovin",
                                        t == AdType::Rewarded ? 15.0f : 5.0f, 75, {});
        // These 240 frames and the 40 in save put the picture more than four seconds into the
        // rewarded ad, well after its opening.
        if (t == AdType::Rewarded) s.app.step(60 * 4);
        s.save(std::string("test_ad_") + std::string(game::enumName(t)) + "_" + id);
        if (t == AdType::BannerBottom) {
            // The banner takes taps but never the keyboard: Enter on it would open an ad.
            s.app.step();
            // The focus order lists the nodes the keyboard can reach, and none of them may lie
            // under the banner's strip.
            for (engine::Node* n : s.app.backend().focusManager().focusOrder(s.app.world()))
                EXPECT_EQ(n->path().find("Strip"), std::string::npos) << n->path();
        }
    }
}

// Three tests in four languages make twelve runs. The code chooses the texts and also ends the
// name of each picture, so the languages do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Languages, StoreScreens, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
