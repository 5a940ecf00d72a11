// The ad-impression event: kept in memory and written as one line per event to the event log.
#include "../monetization/MonetizationFixtures.h"
#include "engine/core/Files.h"
#include "monetization/AdRevenueData.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

using game::AnalyticsHelper;
using testing_support::TestApp;

namespace {

// Reads the event log as lines, and gives none when the file does not exist yet. getline drops the
// line end, so a final "\n" does not count as an extra empty line.
std::vector<std::string> logLines() {
    auto text = engine::Files::readText(engine::Files::join(engine::Files::persistentDataDir(), AnalyticsHelper::kLogFileName));
    std::vector<std::string> out;
    if (!text) return out;
    std::istringstream in(*text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(AnalyticsHelper, ImpressionRevenueBecomesOneEventAndOneLogLine) {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    AnalyticsHelper::Initialize();
    // A second listener would record the revenue below twice and break the counts of one event and
    // one line.
    AnalyticsHelper::Initialize();  // listens once
    // The event goes through the ads signal, not straight to the helper, so the subscription made
    // by Initialize is tested too. Only five of the eight values are sent on; the placement with
    // its line break is not among them.
    game::AdsManager::AdRevenueDidReceive().emit(
        game::AdRevenueData("Rewarded", "applovin", "sim-Rewarded-unit", "applovin", "hints\nrewarded", 0.0125, "USD", "estimated"));

    ASSERT_EQ(AnalyticsHelper::Events().size(), 1u);
    const auto& e = AnalyticsHelper::Events()[0];
    EXPECT_EQ(e.name, "ad_impression");
    // Parameters are texts, so the revenue 0.0125 is compared as "0.0125".
    EXPECT_EQ(e.parameters, (AnalyticsHelper::Parameters{{"ad_format", "Rewarded"},
                                                         {"ad_source", "applovin"},
                                                         {"ad_unit_name", "sim-Rewarded-unit"},
                                                         {"currency", "USD"},
                                                         {"value", "0.0125"}}));
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"(ad_impression {"ad_format":"Rewarded","ad_source":"applovin","ad_unit_name":"sim-Rewarded-unit","currency":"USD","value":"0.0125"})");

    // A value with a line break stays on its one line.
    AnalyticsHelper::SendAdRevenueEvent(game::AdRevenueData("Banner", "line\nbreak", "u", "d", "p", 0.001, "USD", "e"));
    lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    // In the raw string \n is a backslash and an n, the JSON escape. A real line break would have
    // split the event and made three lines.
    EXPECT_NE(lines[1].find(R"("ad_source":"line\nbreak")"), std::string::npos) << lines[1];
}

TEST(AnalyticsHelper, TheLogKeepsEarlierRunsAndOnlyTheNewestLines) {
    TestApp app;
    monetization_fixtures::ResetGuard guard;
    const std::string path = engine::Files::join(engine::Files::persistentDataDir(), AnalyticsHelper::kLogFileName);
    std::string earlier;
    // Fills the log exactly to its limit, so that one more event must push out one line.
    for (std::size_t i = 0; i < AnalyticsHelper::kMaxLogLines; ++i) earlier += "old_event_" + std::to_string(i) + " {}\n";
    engine::Files::writeTextAtomic(path, earlier);

    AnalyticsHelper::SendAdRevenueEvent(game::AdRevenueData("Interstitial", "admob", "u", "d", "p", 0.01, "USD", "e"));
    auto lines = logLines();
    ASSERT_EQ(lines.size(), AnalyticsHelper::kMaxLogLines);
    EXPECT_EQ(lines.front(), "old_event_1 {}") << "the oldest line made room";
    // rfind with position 0 can only match at the start, so this is a test for the prefix.
    EXPECT_EQ(lines.back().rfind("ad_impression ", 0), 0u);
    EXPECT_EQ(AnalyticsHelper::Events().size(), 1u) << "only this run's events are in memory";
}

} // namespace
