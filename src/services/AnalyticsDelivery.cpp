/*
 * Builds the queues that carry analytics batches to their endpoints. MakeQueue combines the shared
 * settings with a sender's own request builder into a send function, which posts one batch and
 * lets Classify turn the HTTP status into the queue's next step. AppInstanceId and NowMicros
 * supply an identity and a clock.
 */
#include "services/AnalyticsDelivery.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/platform/HttpClient.h"
#include "services/ServicesConfig.h"

#include <chrono>
#include <random>

namespace game {

DeliveryResult AnalyticsDelivery::Classify(long status) {
    if (status >= 200 && status < 300) return DeliveryResult::Delivered;
    // So 503 keeps the batch for another try, while 400 or 404 rejects it, as does a redirect
    // status that reaches this point.
    if (status == 0 || status == 408 || status == 429 || status >= 500) return DeliveryResult::Retry;
    return DeliveryResult::Rejected;
}

long long AnalyticsDelivery::NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

const std::string& AnalyticsDelivery::AppInstanceId() {
    static std::string cachedFor, id;
    const std::string path = engine::Files::join(engine::Files::persistentDataDir(), "analytics/app_instance_id");
    // The cache is tied to the path, so a change of the persistent folder makes the id be read or
    // created anew.
    if (cachedFor == path && !id.empty()) return id;
    cachedFor = path;
    id.clear();
    if (auto text = engine::Files::readText(path)) {
        id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    }
    // Anything but 32 characters after trimming, including a missing file, is replaced by a new
    // id.
    if (id.size() != 32) {
        std::random_device rd;
        static const char* hex = "0123456789abcdef";
        id.clear();
        // Each digit uses the low four bits of one random draw, 128 bits in all.
        for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
        engine::Files::createDirectories(engine::Files::join(engine::Files::persistentDataDir(), "analytics"));
        engine::Files::writeTextAtomic(path, id + "\n");
    }
    return id;
}

std::unique_ptr<AnalyticsQueue> AnalyticsDelivery::MakeQueue(const std::string& name, const std::string& endpoint,
                                                              std::size_t maxBatch, BuildRequest build) {
    if (endpoint.empty()) return nullptr;
    const auto& config = ServicesConfig::Current().analytics;
    AnalyticsQueue::Options o;
    o.name = name;
    o.path = engine::Files::join(engine::Files::persistentDataDir(), "analytics/" + name + ".jsonl");
    o.capacity = std::size_t(config.queueCapacity);
    // The configured size can lower the sender's own maximum but not raise it: 50 with a maximum
    // of 25 gives 25.
    o.batchSize = std::min<std::size_t>(std::size_t(config.batchSize), maxBatch);
    o.retryInitialSeconds = config.retryInitialSeconds;
    o.retryMaxSeconds = config.retryMaxSeconds;
    const long timeoutMs = long(config.requestTimeoutSeconds * 1000.0);
    // The lambda owns `build` and a copy of the timeout, so it does not depend on this call's
    // locals or on later configuration changes.
    auto send = [build = std::move(build), timeoutMs](const std::vector<std::string>& lines, const std::atomic<bool>& stopping) {
        Request r = build(lines);
        engine::HttpRequest req;
        req.method = "POST";
        req.url = std::move(r.url);
        req.headers = std::move(r.headers);
        req.body = std::move(r.body);
        req.timeoutMs = timeoutMs;
        req.connectTimeoutMs = std::min(timeoutMs, 5000L);
        req.maxBodyBytes = 1u << 20;
        // The progress callback returns false once `stopping` is set, so a transfer under way need
        // not hold up shutdown.
        auto resp = engine::HttpClient::perform(req, [&stopping](std::uint64_t, std::uint64_t) { return !stopping.load(); });
        return Classify(resp.status);
    };
    // A weak handle does not keep the main thread's queue alive, and it stays empty when there is
    // no World.
    std::weak_ptr<engine::MainThreadQueue> reports;
    if (engine::World::exists()) reports = engine::World::current().mainThreadQueueHandle();
    return std::make_unique<AnalyticsQueue>(std::move(o), std::move(send), std::move(reports));
}

} // namespace game
