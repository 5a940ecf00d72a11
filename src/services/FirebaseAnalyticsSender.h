#pragma once
#include "engine/core/Signal.h"
#include "services/IAnalyticsSender.h"

#include <memory>
#include <string>

namespace game {

class AdRevenueData;
class AnalyticsQueue;

// The first analytics service, spoken to through its Measurement Protocol for app streams:
// batches of up to 25 events POSTed as one JSON body to
// `firebaseEndpoint`?firebase_app_id=…&api_secret=…, with this installation's app_instance_id
// and the user properties. Works only when the backend (FirebaseManager) is ready; sends
// nothing at all when the endpoint is empty.
class FirebaseAnalyticsSender final : public IAnalyticsSender {
public:
    static constexpr const char* kAllowAdPersonalizationSignals = "ALLOW_AD_PERSONALIZATION_SIGNALS";
    static constexpr const char* kAdImpressionEvent = "ad_impression";

    FirebaseAnalyticsSender(int age, bool trackAdRevenue);
    ~FirebaseAnalyticsSender() override;

    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    // The standard ad-impression event: ad_format, ad_source, ad_unit_name, currency, and the
    // revenue as a number in value.
    void SendAdRevenueEvent(const AdRevenueData& adRevenueData);
    void Cleanup();

    // "true" or "false" once set; empty when the backend was not ready.
    const std::string& AllowAdPersonalization() const { return allowAdPersonalization; }
    AnalyticsQueue* Queue() const { return queue.get(); }

private:
    void enqueue(const std::string& eventName, const std::string& paramsJson);

    bool ready = false;
    std::string allowAdPersonalization;
    engine::ScopedConnection adRevenue;
    std::unique_ptr<AnalyticsQueue> queue;
};

} // namespace game
