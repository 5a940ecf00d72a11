#pragma once
#include "services/AnalyticsQueue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// What the three senders share: their queue in the persistent folder ("analytics/<name>.jsonl"),
// the HTTP post of one batch, and the identity of this installation.
class AnalyticsDelivery {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Builds the request of one batch: the address (which may carry keys: never logged), the
    // headers and the body.
    struct Request {
        std::string url;
        Headers headers;
        std::string body;
    };
    using BuildRequest = std::function<Request(const std::vector<std::string>& lines)>;

    // Null when `endpoint` is empty: that service is off and nothing is queued for it.
    static std::unique_ptr<AnalyticsQueue> MakeQueue(const std::string& name, const std::string& endpoint,
                                                     std::size_t maxBatch, BuildRequest build);
    // A 2xx answer is delivered; no answer, 408, 429 and 5xx are tried again; any other status
    // is a refusal of the batch.
    static DeliveryResult Classify(long status);
    // A random id made once per installation ("analytics/app_instance_id").
    static const std::string& AppInstanceId();
    static long long NowMicros();
};

} // namespace game
