#pragma once
#include "services/IAnalyticsSender.h"

#include <memory>
#include <string>

namespace game {

class AnalyticsQueue;

// The third analytics service: batches of JSON lines to `appMetricaCollectorUrl` (its key, when
// configured, in the "X-Api-Key" header). Each line: {"event", "params", "time_ms",
// "device_id"}.
class AppMetricaSender final : public IAnalyticsSender {
public:
    AppMetricaSender();
    ~AppMetricaSender() override;
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    // Reports and asks for the buffered events to go at once (the queue never holds back a
    // batch, so this is SendEvent with a wake-up).
    void SendEventBuffer(const std::string& eventName, const AnalyticsParameters& parameters);

    AnalyticsQueue* Queue() const { return queue.get(); }

private:
    std::unique_ptr<AnalyticsQueue> queue;
};

} // namespace game
