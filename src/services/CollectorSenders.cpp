// The two senders that post JSON lines to a collector.
#include "services/AnalyticsDelivery.h"
#include "services/AppMetricaSender.h"
#include "services/FlurrySender.h"
#include "services/ServicesConfig.h"
#include "settings/SettingsManager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Invalid UTF-8 in a name or parameter is written as the replacement character; the default
// handler would make dump() throw.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
constexpr std::size_t kMaxLinesPerRequest = 500;

// The returned builder owns its copies of the address and key, so it does not depend on the
// configuration or the constructor's arguments staying alive. An empty key leaves the header out.
AnalyticsDelivery::BuildRequest collectorRequest(std::string url, std::string apiKey) {
    return [url = std::move(url), apiKey = std::move(apiKey)](const std::vector<std::string>& lines) {
        AnalyticsDelivery::Request r;
        r.url = url;
        r.headers = {{"Content-Type", "application/x-ndjson"}};
        if (!apiKey.empty()) r.headers.emplace_back("X-Api-Key", apiKey);
        // Every line ends with its own newline, the last one too: lines a and b become "a\nb\n".
        for (const auto& l : lines) r.body += l + "\n";
        return r;
    };
}

// The ordered type keeps the keys in insertion order. `params` is made an object first, so an
// event without parameters carries {} and not null. The time is taken when the event is queued,
// not when it is sent, and whole-number division drops the rest: 1234567 microseconds become 1234.
nlohmann::ordered_json line(const std::string& eventName, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json j;
    j["event"] = eventName;
    j["params"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) j["params"][k] = v;
    j["time_ms"] = AnalyticsDelivery::NowMicros() / 1000;
    return j;
}

} // namespace

// The opt-out covers ages up to and including 13, and therefore also 0, the value for an age not
// given; 14 is the first age without it. The session joins up to eight characters of the
// installation's id with the start time, and stays the same for the life of the sender.
FlurrySender::FlurrySender(const std::string& apiKey, int age) {
    versionName = SettingsManager::ApplicationVersion();
    dataSaleOptOut = age <= 13;
    session = AnalyticsDelivery::AppInstanceId().substr(0, 8) + "-" + std::to_string(AnalyticsDelivery::NowMicros());
    const auto& c = ServicesConfig::Current().analytics;
    queue = AnalyticsDelivery::MakeQueue("flurry", c.flurryCollectorUrl, kMaxLinesPerRequest,
                                         collectorRequest(c.flurryCollectorUrl, apiKey));
}
FlurrySender::~FlurrySender() = default;

void FlurrySender::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }

void FlurrySender::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    // Without a queue the event is dropped before any JSON is built.
    if (!queue) return;
    auto j = line(eventName, parameters);
    j["session"] = session;
    j["version"] = versionName;
    j["data_sale_opt_out"] = dataSaleOptOut;
    queue->enqueue(j.dump(-1, ' ', false, kReplace));
}

AppMetricaSender::AppMetricaSender() {
    const auto& c = ServicesConfig::Current().analytics;
    queue = AnalyticsDelivery::MakeQueue("appmetrica", c.appMetricaCollectorUrl, kMaxLinesPerRequest,
                                         collectorRequest(c.appMetricaCollectorUrl, c.appMetricaApiKey));
}
AppMetricaSender::~AppMetricaSender() = default;

void AppMetricaSender::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }

void AppMetricaSender::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (!queue) return;
    auto j = line(eventName, parameters);
    j["device_id"] = AnalyticsDelivery::AppInstanceId();
    queue->enqueue(j.dump(-1, ' ', false, kReplace));
}

// Takes the same path as SendEvent, so the line also carries the device id.
void AppMetricaSender::SendEventBuffer(const std::string& eventName, const AnalyticsParameters& parameters) {
    SendEvent(eventName, parameters);
}

} // namespace game
