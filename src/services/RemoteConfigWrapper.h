#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace game {

// Remote values: fetched over HTTP on a worker thread, activated on the main thread, and kept
// as the last good copy in "RemoteConfig/remote_config.json" of the persistent folder (replaced
// atomically), so the next start has them at once. A copy younger than the cache lifetime (12
// hours; none in developer mode) is used without asking the server; an older one is revalidated
// with its ETag. A slow, failing or garbage answer keeps the values in force (cached, else the
// defaults) and says so in one log line. Main thread only, except the fetch itself.
class RemoteConfigWrapper {
public:
    static constexpr const char* kCacheFile = "RemoteConfig/remote_config.json";
    static constexpr double kCacheLifetimeSeconds = 12 * 3600;
    enum class FetchStatus { NoFetchYet, Success, Failure, Pending };

    RemoteConfigWrapper();
    // Abandons a running fetch (it is cancelled and joined).
    ~RemoteConfigWrapper();

    // Starts activation; `finished` is called once on the main thread when it is over (never
    // after the wrapper is gone).
    void EnableRemoteConfigAsync(const std::map<std::string, std::string>* defaultParameters, bool isDeveloperMode,
                                 std::function<void()> finished);

    bool IsReady() const { return isReady; }

    std::string GetConfigString(const std::string& key) const;
    std::pair<std::int32_t, bool> GetConfigInt(const std::string& key) const;
    std::pair<double, bool> GetConfigFloat(const std::string& key) const;
    std::pair<bool, bool> GetConfigBool(const std::string& key) const;

    static const char* FetchStatusName(FetchStatus s);
    // The values of a fetch answer: the fetch protocol's {"entries": {...}, "state": ...} or, in
    // json mode, the object itself (each value as its text: strings as they are, anything else
    // as JSON). Nothing, with `reason` set, for any other answer.
    static std::optional<std::map<std::string, std::string>> ParseAnswer(const std::string& body, bool jsonMode,
                                                                          std::string& reason);

private:
    struct Cache;
    void activate(std::map<std::string, std::string> values);
    void finish(bool activated);

    bool isEnabled = false;
    bool isReady = false;
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::function<void()> onFinished;

    std::thread fetcher;
    std::shared_ptr<std::atomic<bool>> cancel;
    // Dies with the wrapper: a fetch that answers later finds it expired and does nothing.
    std::shared_ptr<RemoteConfigWrapper*> alive;
};

} // namespace game
