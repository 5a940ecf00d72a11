#pragma once
#include "services/IAnalyticsSender.h"

#include <memory>
#include <string>

namespace game {

class AnalyticsQueue;

// The second analytics service. It has no public protocol for clients, so its events go as
// batches of JSON lines to the studio's collector (`flurryCollectorUrl`), the key in the
// "X-Api-Key" header. Each line: {"event", "params", "time_ms", "session", "version",
// "data_sale_opt_out"}. A user aged 13 or less is opted out of data sale: every line says so.
class FlurrySender final : public IAnalyticsSender {
public:
    FlurrySender(const std::string& apiKey, int age);
    ~FlurrySender() override;
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

    bool DataSaleOptOut() const { return dataSaleOptOut; }
    AnalyticsQueue* Queue() const { return queue.get(); }

private:
    std::string session;
    std::string versionName;
    bool dataSaleOptOut = false;
    std::unique_ptr<AnalyticsQueue> queue;
};

} // namespace game
