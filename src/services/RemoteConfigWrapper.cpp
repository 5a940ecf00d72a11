/*
 * Fetches named text values from a server and answers typed lookups from them.
 * EnableRemoteConfigAsync first puts the cached copy in force, then either finishes at once or
 * starts a worker thread that runs fetch and ParseAnswer. The worker does not touch the wrapper:
 * it posts its result to the main thread queue, where the values are activated, the cache is
 * written and finish reports the outcome. Lookups read the active values first and the defaults
 * second, so they can be used while a fetch is running.
 */
#include "services/RemoteConfigWrapper.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/AnalyticsDelivery.h"
#include "services/AppConfigHelper.h"
#include "services/ServicesConfig.h"
#include "settings/SettingsManager.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <sstream>

namespace game {
namespace {

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string cachePath() { return engine::Files::join(engine::Files::persistentDataDir(), RemoteConfigWrapper::kCacheFile); }

// A JSON value as the text a lookup gives: strings as they are, anything else as JSON.
std::string asText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// What one fetch brought back (built on the worker thread).
struct FetchResult {
    // Starts as Failed, so an early return in fetch has to fill in only the reason.
    enum Kind { Values, NotModified, Failed } kind = Failed;
    std::map<std::string, std::string> values;
    std::string etag;
    std::string reason;  // for the one log line of a failure
};

} // namespace

// Parses with exceptions off: malformed text gives a discarded value, which is not an object and
// is refused like any other wrong answer. For example, {"entries": {"a": 5, "b": "x"}} gives a =
// "5" and b = "x".
std::optional<std::map<std::string, std::string>> RemoteConfigWrapper::ParseAnswer(const std::string& body, bool jsonMode,
                                                                                  std::string& reason) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) {
        reason = "the answer is not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json* entries = &j;
    // Static because `entries` may point at it until the copy loop below has run.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!jsonMode) {
        auto it = j.find("entries");
        if (it == j.end()) {
            // Read only as text: value() would throw on a state of another kind, on the worker.
            auto stateIt = j.find("state");
            const std::string state = stateIt != j.end() && stateIt->is_string() ? stateIt->get<std::string>() : "";
            // These two states count as a good answer with no values. The result is an empty map,
            // not nullopt, so the fetch succeeds and lookups fall through to the defaults.
            if (state != "NO_TEMPLATE" && state != "EMPTY_CONFIG") {
                reason = "the answer has no entries";
                return std::nullopt;
            }
            entries = &empty;
        } else if (!it->is_object()) {
            reason = "the answer's entries are not an object";
            return std::nullopt;
        } else entries = &*it;
    }
    std::map<std::string, std::string> out;
    for (auto it = entries->begin(); it != entries->end(); ++it) out[it.key()] = asText(it.value());
    return out;
}

namespace {

// Runs on the worker thread and works only from its arguments. `etag` is empty when there is no
// cached copy to revalidate.
FetchResult fetch(const ServicesConfig::RemoteConfig& c, const std::string& etag, const std::string& instanceId,
                  const std::atomic<bool>& cancel) {
    FetchResult r;
    const bool jsonMode = c.mode == "json";
    engine::HttpRequest req;
    // Seconds to whole milliseconds: 2.5 becomes 2500. The same limit is used for connecting.
    req.timeoutMs = long(c.requestTimeoutSeconds * 1000.0);
    req.connectTimeoutMs = req.timeoutMs;
    req.maxBodyBytes = 1u << 20;
    if (jsonMode) {
        req.url = c.url;
    } else {
        // Trailing slashes go, so that joining with "/v1" gives a single slash however the base
        // was written.
        std::string base = c.url;
        while (!base.empty() && base.back() == '/') base.pop_back();
        req.method = "POST";
        req.url = base + "/v1/projects/" + engine::HttpClient::escape(c.projectId) + "/namespaces/firebase:fetch?key=" +
                  engine::HttpClient::escape(c.apiKey);
        nlohmann::json body;
        body["appId"] = c.appId;
        body["appInstanceId"] = instanceId;
        body["appVersion"] = SettingsManager::ApplicationVersion();
        req.body = body.dump();
        req.headers.emplace_back("Content-Type", "application/json");
    }
    if (!etag.empty()) req.headers.emplace_back("If-None-Match", etag);
    // The callback turns false once the shared flag is set, which tells a running request to stop.
    // The flag is atomic because the main thread sets it.
    auto resp = engine::HttpClient::perform(req, [&cancel](std::uint64_t, std::uint64_t) { return !cancel.load(); });
    // A 304 has no body, so it must be handled before anything is parsed; the caller goes on with
    // its cached values.
    if (resp.status == 304) {
        r.kind = FetchResult::NotModified;
        r.etag = etag;
        return r;
    }
    if (!resp.ok()) {
        // Status 0 means there was no HTTP answer to quote, so the client's own error text is the
        // reason.
        r.reason = resp.status ? "the server answered " + std::to_string(resp.status) : resp.error;
        return r;
    }
    auto values = RemoteConfigWrapper::ParseAnswer(resp.body, jsonMode, r.reason);
    if (!values) return r;
    r.kind = FetchResult::Values;
    r.values = std::move(*values);
    r.etag = resp.header("etag");
    return r;
}

} // namespace

// The stored copy as read from or written to disk. Only when `present` is true do the other fields
// mean anything.
struct RemoteConfigWrapper::Cache {
    std::map<std::string, std::string> values;
    std::string etag;
    double fetchedAt = 0;
    bool present = false;

    static Cache Read() {
        Cache c;
        auto text = engine::Files::readText(cachePath());
        if (!text) return c;
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) {
            engine::Log::error("Remote config: the cached values are damaged; ignoring them");
            return c;
        }
        // Only the values are required. Without an etag the next request is unconditional, and
        // without a time fetchedAt stays 0, which reads as long expired.
        for (auto it = j["values"].begin(); it != j["values"].end(); ++it) c.values[it.key()] = asText(it.value());
        if (j.contains("etag") && j["etag"].is_string()) c.etag = j["etag"].get<std::string>();
        if (j.contains("fetched_at") && j["fetched_at"].is_number()) c.fetchedAt = j["fetched_at"].get<double>();
        c.present = true;
        return c;
    }

    void Write() const {
        nlohmann::json j;
        j["etag"] = etag;
        j["fetched_at"] = fetchedAt;
        j["values"] = values;
        // The replace handler swaps invalid UTF-8 for the replacement character; with the default
        // handler dump would throw on such a value.
        engine::Files::writeTextQueued(cachePath(), j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    }
};

RemoteConfigWrapper::RemoteConfigWrapper() : alive(std::make_shared<RemoteConfigWrapper*>(this)) {}

// `alive` goes first, so a result already posted finds it expired. The join is required:
// destroying a joinable std::thread terminates the program, and setting the flag beforehand keeps
// the wait short.
RemoteConfigWrapper::~RemoteConfigWrapper() {
    alive.reset();
    if (cancel) *cancel = true;
    if (fetcher.joinable()) fetcher.join();
}

const char* RemoteConfigWrapper::FetchStatusName(FetchStatus s) {
    switch (s) {
    case FetchStatus::NoFetchYet: return "NoFetchYet";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
    }
    return "";
}

// Replaces the whole set rather than merging. A key that the new set lacks falls back to its
// default, not to its former value.
void RemoteConfigWrapper::activate(std::map<std::string, std::string> values) { active = std::move(values); }

void RemoteConfigWrapper::finish(bool activated) {
    engine::Log::message(std::string("Remote config activation result : ") + (activated ? "success" : "failure"));
    engine::Log::message(std::string("Remote config last fetch status: ") + FetchStatusName(lastFetchStatus));
    // Set before the callback runs, so the callback can ask IsReady. After a failed fetch it is
    // false even if cached values are in force.
    isReady = lastFetchStatus == FetchStatus::Success;
    // Moved to a local first: the callback may call EnableRemoteConfigAsync, which assigns
    // onFinished while the old function is still running.
    if (auto f = std::move(onFinished)) f();
}

void RemoteConfigWrapper::EnableRemoteConfigAsync(const std::map<std::string, std::string>* defaultParameters,
                                                  bool isDeveloperMode, std::function<void()> finished) {
    engine::Log::message("Will activate remote config");
    isEnabled = true;
    onFinished = std::move(finished);
    if (defaultParameters && !defaultParameters->empty()) defaults = *defaultParameters;

    // The last good values are in force from the first lookup of this run.
    Cache cache = Cache::Read();
    if (cache.present) activate(cache.values);

    const ServicesConfig::RemoteConfig config = ServicesConfig::Current().remoteConfig;
    const double lifetime = isDeveloperMode ? 0.0 : kCacheLifetimeSeconds;
    // The second test rejects a copy dated in the future, as after the clock was set back; its
    // negative age would otherwise pass as fresh. A copy fetched at 10:00 is used until just
    // before 22:00. In developer mode the lifetime is 0, so even a new copy is revalidated.
    if (cache.present && nowSeconds() - cache.fetchedAt < lifetime && nowSeconds() >= cache.fetchedAt) {
        lastFetchStatus = FetchStatus::Success;  // fresh enough: no request
        finish(true);
        return;
    }
    if (config.url.empty() || !engine::HttpClient::isFetchable(config.url)) {
        engine::Log::error(std::string("Remote config: no fetch address configured; using the ") +
                           (cache.present ? "cached" : "default") + " values");
        lastFetchStatus = FetchStatus::Failure;
        finish(cache.present);
        return;
    }

    lastFetchStatus = FetchStatus::Pending;
    // An earlier worker must be joined before `fetcher` is assigned again, as assigning over a
    // joinable std::thread terminates the program. The calling thread waits here until that worker
    // has left its request.
    if (cancel) *cancel = true;
    if (fetcher.joinable()) fetcher.join();
    // A new flag for each fetch; the worker holds its own reference to it, so replacing the member
    // later does not affect it.
    cancel = std::make_shared<std::atomic<bool>>(false);
    // Held weakly, so the worker does not keep the queue alive after its world has gone.
    std::weak_ptr<engine::MainThreadQueue> queue;
    if (engine::World::exists()) queue = engine::World::current().mainThreadQueueHandle();
    std::weak_ptr<RemoteConfigWrapper*> self = alive;
    const std::string etag = cache.present ? cache.etag : std::string();
    const std::string instanceId = AnalyticsDelivery::AppInstanceId();
    fetcher = std::thread([config, etag, instanceId, queue, self, cancel = cancel, cache] {
        FetchResult r = fetch(config, etag, instanceId, *cancel);
        auto q = queue.lock();
        if (!q) return;
        // From here on the code runs on the main thread, so the wrapper's fields need no lock. The
        // `alive` check comes before the first use of the wrapper.
        q->post([r = std::move(r), self, cache]() mutable {
            auto me = self.lock();
            if (!me) return;
            RemoteConfigWrapper& w = **me;
            Cache next = cache;
            switch (r.kind) {
            case FetchResult::Values:
                next.values = std::move(r.values);
                next.etag = r.etag;
                [[fallthrough]];
            // Shared by both good outcomes. For an unchanged answer `next` still holds the cached
            // values and etag, and only the time is renewed, which starts another full lifetime.
            case FetchResult::NotModified:
                next.fetchedAt = nowSeconds();
                next.present = true;
                next.Write();
                w.activate(next.values);
                w.lastFetchStatus = FetchStatus::Success;
                w.finish(true);
                return;
            // The cache file is left alone, so its old time stands and the next start asks the
            // server again.
            case FetchResult::Failed:
                engine::Log::error("Remote config fetch failed (" + r.reason + "); keeping the " +
                                   (cache.present ? "cached" : "default") + " values");
                w.lastFetchStatus = FetchStatus::Failure;
                w.finish(cache.present);
                return;
            }
        });
    });
}

// An active value wins even when it is an empty text. Before EnableRemoteConfigAsync, and for an
// unknown key, the result is empty.
std::string RemoteConfigWrapper::GetConfigString(const std::string& key) const {
    if (!isEnabled) return {};
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}

// The second member tells a real 0 from a missing or unreadable value, which also gives 0.
std::pair<std::int32_t, bool> RemoteConfigWrapper::GetConfigInt(const std::string& key) const {
    auto v = AppConfigHelper::ParseConfigInt(GetConfigString(key));
    return {v.value_or(0), v.has_value()};
}

std::pair<double, bool> RemoteConfigWrapper::GetConfigFloat(const std::string& key) const {
    const std::string text = GetConfigString(key);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {0.0, false};
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string t = text.substr(first, last - first + 1);
    // Invariant culture: a decimal point whatever the process locale says.
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // The whole text must be a number: "1.5" gives 1.5, while "1.5x" leaves the stream short of
    // its end and is refused. That is why trailing blanks are cut first; they would fail the same
    // test.
    if (in.fail() || !in.eof()) return {0.0, false};
    return {v, true};
}

std::pair<bool, bool> RemoteConfigWrapper::GetConfigBool(const std::string& key) const {
    const std::string text = GetConfigString(key);
    if (text.empty()) return {false, false};
    // An exact match: "true" and "1" are true, while any other non-empty text, such as "True" or
    // "yes", is a found false.
    return {text == "true" || text == "1", true};
}

} // namespace game
