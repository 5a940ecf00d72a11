// The analytics fan-out: every sender, each once; a failing send with a
// suffix is logged and swallowed; nothing reaches a service before the senders exist.
#include "services/AnalyticsHelper.h"
#include "services/AnalyticsManager.h"
#include "support/RecordingAnalyticsSender.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>


using game::AnalyticsManager;
using game::AnalyticsParameters;

namespace {

struct Guard {
    Guard() { game::AnalyticsHelper::Reset(); }
    ~Guard() { game::AnalyticsHelper::Reset(); }
};

TEST(AnalyticsManager, FansOutInOrderOnceEachAndSwallowsFailuresWithSuffix) {
    testing_support::TestApp app;
    Guard guard;
    game::AnalyticsHelper::LogTest();
    EXPECT_FALSE(AnalyticsManager::HasInstance()) << "an event before the senders makes nothing";

    auto a = std::make_shared<testing_support::RecordingAnalyticsSender>();
    auto b = std::make_shared<testing_support::RecordingAnalyticsSender>();
    AnalyticsManager& m = AnalyticsManager::Instance();
    m.AddAnalyticsSender(a);
    m.AddAnalyticsSender(b);
    m.AddAnalyticsSender(a);
    game::AnalyticsHelper::LogFirstPackDesignActivate();
    game::AnalyticsHelper::LogLevelPassByAdsButton(1, 2, true);
    const std::vector<std::string> expected = {"first_pack_design_activate", "level_pass_ads_ n=2 adViewed=True"};
    EXPECT_EQ(a->events, expected) << "once each, though added twice; no language in this world: an empty suffix";
    EXPECT_EQ(b->events, expected);

    a->fail = true;
    EXPECT_NO_THROW(game::AnalyticsHelper::LogTutorialComplete());
    EXPECT_THROW(game::AnalyticsHelper::LogFirstPackDesignActivate(), std::runtime_error)
        << "only the suffixed sends swallow a failure";
}

} // namespace
