/*
 * Turns analytics events into JSON lines and later joins them into one request body per batch. The
 * constructor settles whether anything can be sent: it needs a ready backend, and without one each
 * event is quietly dropped. Plain events and ad revenue both end in enqueue(), which stamps the
 * time and hands the line to the queue; the builder given to the queue parses those lines back
 * into the `events` array.
 */
#include "services/FirebaseAnalyticsSender.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "monetization/AdRevenueData.h"
#include "monetization/AdsManager.h"
#include "services/AnalyticsDelivery.h"
#include "services/FirebaseManager.h"
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {
constexpr std::size_t kMaxEventsPerRequest = 25;  // the protocol's own limit
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
} // namespace

// Readiness is read once, here, so FirebaseManager has to be initialized before a sender is
// constructed; one built too early stays silent for good. Personalization starts at 14: age 13
// gives "false", and so does 0.
FirebaseAnalyticsSender::FirebaseAnalyticsSender(int age, bool trackAdRevenue) {
    if (!FirebaseManager::Instance().FirebaseIsReady()) {
        engine::Log::error("FirebaseManager is not initialized. Need to initialize it before using any of the firebase analytics stuff.");
        return;
    }
    ready = true;
    allowAdPersonalization = age > 13 ? "true" : "false";
    // The slot captures `this`, so the connection is kept as a member and must not outlast the
    // sender.
    if (trackAdRevenue)
        adRevenue = AdsManager::AdRevenueDidReceive().connect([this](const AdRevenueData& d) { SendAdRevenueEvent(d); });

    const auto& c = ServicesConfig::Current().analytics;
    // An endpoint ending in "/collect" continues with "?firebase_app_id=", while one ending in
    // "/collect?debug=1" continues with "&". Escaping keeps characters such as & inside the values
    // from splitting the query.
    const std::string url = c.firebaseEndpoint + (c.firebaseEndpoint.find('?') == std::string::npos ? "?" : "&") +
                            "firebase_app_id=" + engine::HttpClient::escape(c.firebaseAppId) +
                            "&api_secret=" + engine::HttpClient::escape(c.firebaseApiSecret);
    const std::string instance = AnalyticsDelivery::AppInstanceId();
    const std::string personalization = allowAdPersonalization;
    // The builder captures copies and not `this`, so it does not reach into the sender's members
    // when a batch is built.
    queue = AnalyticsDelivery::MakeQueue("firebase", c.firebaseEndpoint, kMaxEventsPerRequest,
                                         [url, instance, personalization](const std::vector<std::string>& lines) {
                                             nlohmann::ordered_json body;
                                             body["app_instance_id"] = instance;
                                             body["user_properties"][kAllowAdPersonalizationSignals]["value"] = personalization;
                                             body["events"] = nlohmann::ordered_json::array();
                                             // parse() throws on malformed text, so whatever
                                             // enqueue() writes must be complete, valid JSON.
                                             for (const auto& l : lines) body["events"].push_back(nlohmann::ordered_json::parse(l));
                                             return AnalyticsDelivery::Request{
                                                 url, {{"Content-Type", "application/json"}}, body.dump(-1, ' ', false, kReplace)};
                                         });
}

FirebaseAnalyticsSender::~FirebaseAnalyticsSender() = default;

// Stops only the ad revenue events; SendEvent keeps working afterwards.
void FirebaseAnalyticsSender::Cleanup() { adRevenue.disconnect(); }

// `paramsJson` is inserted as it is, so callers must pass a whole JSON object, "{}" at the least.
// The name is dumped through the library, which adds the quotes and escapes. Stamping the time
// here keeps the moment of the event even if its batch leaves later.
void FirebaseAnalyticsSender::enqueue(const std::string& eventName, const std::string& paramsJson) {
    if (!ready || !queue) return;
    // The params object is already JSON text; the line is built around it.
    queue->enqueue("{\"name\":" + nlohmann::json(eventName).dump(-1, ' ', false, kReplace) + ",\"params\":" + paramsJson +
                   ",\"timestamp_micros\":" + std::to_string(AnalyticsDelivery::NowMicros()) + "}");
}

void FirebaseAnalyticsSender::SendEvent(const std::string& eventName) { enqueue(eventName, "{}"); }

void FirebaseAnalyticsSender::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    // Starting from an object makes an empty parameter list dump as {} and not null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) p[k] = v;
    enqueue(eventName, p.dump(-1, ' ', false, kReplace));
}

void FirebaseAnalyticsSender::SendAdRevenueEvent(const AdRevenueData& d) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p["ad_format"] = d.AdType;
    p["ad_source"] = d.NetworkName;
    p["ad_unit_name"] = d.AdUnitName;
    p["currency"] = d.Currency;
    p["value"] = d.Revenue;
    enqueue(kAdImpressionEvent, p.dump(-1, ' ', false, kReplace));
}

} // namespace game
