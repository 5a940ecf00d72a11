#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game {

// Text parameters of an event, in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// One analytics service. Main thread only; a send never waits for the network.
class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

} // namespace game
