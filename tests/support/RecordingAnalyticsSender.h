#pragma once
// An analytics service that writes down what it is sent: "name k=v k=v", in order.
#include "services/IAnalyticsSender.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct RecordingAnalyticsSender final : game::IAnalyticsSender {
    std::vector<std::string> events;
    bool fail = false;  // every send throws
    void SendEvent(const std::string& name) override { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const game::AnalyticsParameters& parameters) override {
        if (fail) throw std::runtime_error("service down");
        std::string line = name;
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        events.push_back(line);
    }
};

} // namespace testing_support
