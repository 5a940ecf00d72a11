// Advertising and store configuration: the shipped files, bad entries, and which provider a
// configuration picks.
#include "MonetizationFixtures.h"
#include "app/StartupServices.h"
#include "engine/core/Log.h"
#include "monetization/AdsConfig.h"
#include "monetization/AdsProviderFactory.h"
#include "monetization/DummyAdsProvider.h"
#include "monetization/SimulatedMediationAdsProvider.h"
#include "monetization/StoreProductDatabasesDictionary.h"
#include "monetization/StoreProductRemoteConfigData.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using game::AdsConfig;
using game::AdsProviderKind;
using game::StoreProductData;
using game::StoreProductsDatabaseConfig;

namespace {

// Checks how advertising and store configuration is read: the shipped files first, then texts with
// deliberate mistakes, then the provider a configuration leads to. Each test feeds a file or
// inline JSON to a loader and compares the resulting values with the errors an engine log capture
// has counted. Bad input is expected to cost one error line and leave usable values behind, not to
// stop the load. The provider test also goes through the process-wide AdsManager, so it needs the
// reset guard.
const std::string kConfigFolder = std::string(LETTERBLOOM_SOURCE_DIR) + "/data/config";

TEST(MonetizationConfig, ShippedFilesLoadWithoutErrors) {
    engine::Log::Capture log;
    AdsConfig ads = AdsConfig::LoadFile(kConfigFolder + "/ads.json");
    EXPECT_EQ(ads.provider, AdsProviderKind::Simulated);
    EXPECT_LT(ads.simulation.fillRate, 1.0f) << "a realistic network does not always fill";
    EXPECT_GE(ads.simulation.loadSecondsMin, 1.0f);

    auto dict = game::StoreProductDatabasesDictionary::LoadFromFolder(
        kConfigFolder, {game::SystemLanguage::English, game::SystemLanguage::Spanish, game::SystemLanguage::Russian,
                        game::SystemLanguage::Turkish});
    EXPECT_EQ(dict.catalogues.size(), 4u);
    // Each of the four languages has a catalogue of its own, so a product missing from one
    // translation fails here with that language's name.
    for (const auto& [language, catalogue] : dict.catalogues) {
        auto video = catalogue.GetProductWithId("hints_video", false);
        ASSERT_TRUE(video) << game::enumName(language);
        EXPECT_EQ(video->ProductPurchaseMethod(), StoreProductData::PurchaseMethod::VideoAd);
        EXPECT_TRUE(video->IsVisible());
        // Taking a product paid for in game currency does nothing yet: none may be listed.
        for (const auto& p : catalogue.AllStoreProducts())
            if (p->ProductPurchaseMethod() == StoreProductData::PurchaseMethod::InGameCurrency) { EXPECT_FALSE(p->IsVisible()) << p->ProductId(); }
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST(MonetizationConfig, BadValuesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"provider": "Appodeal"})", "provider"},
        {R"({"simulation": {"fillRate": 1.5}})", "fillRate"},
        {R"({"simulation": {"rewardedSeconds": -1}})", "rewardedSeconds"},
        {R"({"simulation": {"loadSecondsMin": 5, "loadSecondsMax": 2}})", "loadSecondsMax"},
        {R"([1, 2])", "AdsConfig"},
    };
    // The capture is made inside the loop, so the single error expected belongs to this text
    // alone. A capture shared by the cases would reach two at the second one.
    for (const Case& c : cases) {
        engine::Log::Capture log;
        AdsConfig a = AdsConfig::FromJsonText(c.json, "test");
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << c.json;
        EXPECT_TRUE(log.contains(c.problem)) << c.json;
        EXPECT_EQ(a.provider, AdsProviderKind::Simulated) << c.json;
        // With a minimum of 5 and a maximum of 2 the pair contradicts itself. The test asks only
        // that the range is ordered again, not which of the two numbers gives way.
        EXPECT_LE(a.simulation.loadSecondsMin, a.simulation.loadSecondsMax) << c.json;
        EXPECT_GE(a.simulation.rewardedSeconds, 0.0f) << c.json;
        EXPECT_LE(a.simulation.fillRate, 1.0f) << c.json;
    }
}

TEST(MonetizationConfig, ABadCatalogueEntryIsLeftOutAndTheRestLoads) {
    engine::Log::Capture log;
    auto c = StoreProductsDatabaseConfig::FromJsonText(R"({"_hintsProducts": [
        {"_productId": "a", "_purchaseMethod": "VideoAd"},
        {"_productId": "b", "_purchaseMethod": "RealMoney"},
        {"_productId": "", "_purchaseMethod": "VideoAd"},
        "not a product",
        {"_productId": "c", "_purchaseMethod": "InGameCurrency", "_quantity": 5}
    ]})", "catalogue");
    // Five entries go in and two come out: the unknown purchase method, the empty id and the bare
    // string are dropped, while a and c keep their order.
    ASSERT_EQ(c.AllStoreProducts().size(), 2u);
    EXPECT_EQ(c.AllStoreProducts()[0]->ProductId(), "a");
    EXPECT_EQ(c.AllStoreProducts()[1]->ProductId(), "c");
    EXPECT_EQ(c.GetProductWithId("c", true)->_quantity, 5);
    EXPECT_EQ(c.GetProductWithId("b", true), nullptr);
    // Three entries are bad, yet the count is one, because the problems of a catalogue are
    // gathered into a single line.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "one line for the file";
    EXPECT_TRUE(log.contains("RealMoney"));
}

TEST(MonetizationConfig, TheProviderFollowsTheHostAndTheConfiguration) {
    testing_support::TestApp app;
    monetization_fixtures::ResetGuard guard;
    game::AdsProviderConfig keys{"key", true, 30, false};
    AdsConfig config;
    // The configuration still has its default kind here, which is the simulated one, so this shows
    // that the host flag outranks the configured provider. The temporary pointer lives until the
    // end of the statement, which is long enough for the cast.
    EXPECT_NE(dynamic_cast<game::DummyAdsProvider*>(game::AdsProviderFactory::Create(true, keys, config).get()), nullptr)
        << "the development host always has the dummy ads";
    EXPECT_NE(dynamic_cast<game::SimulatedMediationAdsProvider*>(game::AdsProviderFactory::Create(false, keys, config).get()),
              nullptr);
    config.provider = AdsProviderKind::Dummy;
    EXPECT_NE(dynamic_cast<game::DummyAdsProvider*>(game::AdsProviderFactory::Create(false, keys, config).get()), nullptr);
    config.provider = AdsProviderKind::None;
    EXPECT_EQ(game::AdsProviderFactory::Create(false, keys, config), nullptr);
    // None makes the factory return null, and the facade has to accept that null and stay
    // uninitialized.
    game::AdsManager::Instance().InitializeAdNetworks(nullptr);
    EXPECT_FALSE(game::AdsManager::Instance().IsInitialized());
}

} // namespace

namespace {

TEST(MonetizationConfig, ARemoteProductOverrideReadsItsThreeValues) {
    using game::StoreProductRemoteConfigData;
    // The quantity and the flag arrive as quoted text and the price as a plain number. Both
    // spellings have to be read, so "5" becomes 5 and "false" becomes false.
    auto r = StoreProductRemoteConfigData::CreateWithJsonString(R"({"qty": "5", "price": 100, "isActive": "false"})", "p");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ProductId, "p");
    EXPECT_EQ(r->Quantity, 5);
    EXPECT_EQ(r->Price, 100);
    EXPECT_FALSE(r->IsActive);
    // An object with none of the known keys still yields an override, with quantity 0 and the
    // product active. An empty object, tried below, yields none.
    auto defaults = StoreProductRemoteConfigData::CreateWithJsonString(R"({"other": 1})", "p");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Quantity, 0);
    EXPECT_TRUE(defaults->IsActive);
    // Capturing starts after the two readable texts, so the count covers the four inputs of the
    // loop. The empty object and the empty array give no override but are not errors.
    engine::Log::Capture log;
    for (const char* nothing : {"{}", "[]", "", "{\"qty\": \"many\"}"})
        EXPECT_FALSE(StoreProductRemoteConfigData::CreateWithJsonString(nothing, "p")) << nothing;
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2) << "the unreadable text and the unreadable value";
}

} // namespace
