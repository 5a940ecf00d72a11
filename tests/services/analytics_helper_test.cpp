// The analytics fan-out: every sender in the order added, each once; a failing send with a
// suffix is logged and swallowed; nothing reaches a service before the senders exist.
#include "services/AnalyticsHelper.h"
#include "services/AnalyticsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

using game::AnalyticsManager;
using game::AnalyticsParameters;

namespace {

struct Recorder final : game::IAnalyticsSender {
    std::string tag;
    std::vector<std::string>* log;
    bool fail = false;
    Recorder(std::string t, std::vector<std::string>* l) : tag(std::move(t)), log(l) {}
    void SendEvent(const std::string& name) override { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const AnalyticsParameters& p) override {
        if (fail) throw std::runtime_error("service down");
        std::string line = tag + ":" + name;
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        log->push_back(line);
    }
};

struct Guard {
    Guard() { game::AnalyticsHelper::Reset(); }
    ~Guard() { game::AnalyticsHelper::Reset(); }
};

TEST(AnalyticsManager, FansOutInOrderOnceEachAndSwallowsFailuresWithSuffix) {
    testing_support::TestApp app;
    Guard guard;
    std::vector<std::string> log;
    game::AnalyticsHelper::LogTest();
    EXPECT_FALSE(AnalyticsManager::HasInstance()) << "an event before the senders makes nothing";

    auto a = std::make_shared<Recorder>("a", &log);
    auto b = std::make_shared<Recorder>("b", &log);
    AnalyticsManager& m = AnalyticsManager::Instance();
    m.AddAnalyticsSender(a);
    m.AddAnalyticsSender(b);
    m.AddAnalyticsSender(a);
    game::AnalyticsHelper::LogFirstPackDesignActivate();
    game::AnalyticsHelper::LogLevelPassByAdsButton(1, 2, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:first_pack_design_activate", "b:first_pack_design_activate",
                                             "a:level_pass_ads_ n=2 adViewed=True", "b:level_pass_ads_ n=2 adViewed=True"}))
        << "no language chosen in this world: the suffix is empty";

    a->fail = true;
    EXPECT_NO_THROW(game::AnalyticsHelper::LogTutorialComplete());
    EXPECT_THROW(game::AnalyticsHelper::LogFirstPackDesignActivate(), std::runtime_error)
        << "only the suffixed sends swallow a failure";
}

} // namespace
