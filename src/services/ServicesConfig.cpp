/*
 * Reads the services' settings from JSON into one process-wide ServicesConfig. The first Current()
 * loads it and later calls return the kept value, until Set() or Reload() replaces it. Parse()
 * starts from the struct's defaults and overwrites just the members the text supplies in a usable
 * type, so a partial file is enough.
 */
#include "services/ServicesConfig.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace game {
namespace {

std::optional<ServicesConfig>& current() {
    static std::optional<ServicesConfig> c;
    return c;
}

// A missing or null member leaves `out` alone. get<T>() throws before the assignment, so a wrong
// type leaves the default too. Numbers convert between kinds: 2.7 read into an int gives 2 and no
// error.
template <typename T>
void read(const nlohmann::json& object, const char* section, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        engine::Log::error(std::string("services.json: ") + section + "." + name + " has the wrong type; using the default");
    }
}

ServicesConfig load() {
    // The first file that can be read decides alone. The two are not merged: a malformed file in
    // the persistent folder gives the defaults, not the packaged values.
    for (const std::string& dir : {engine::Files::persistentDataDir(), engine::Files::join(engine::Files::packagedDataDir(), "config")}) {
        const std::string path = engine::Files::join(dir, ServicesConfig::kFileName);
        if (auto text = engine::Files::readText(path)) return ServicesConfig::Parse(*text);
    }
    return {};
}

} // namespace

ServicesConfig ServicesConfig::Parse(const std::string& jsonText) {
    ServicesConfig c;
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object, so
    // the check below covers it too.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (!j.is_object()) {
        engine::Log::error("services.json is not a JSON object; every service keeps its defaults");
        return c;
    }
    if (auto a = j.find("analytics"); a != j.end() && a->is_object()) {
        auto& o = c.analytics;
        read(*a, "analytics", "firebaseEndpoint", o.firebaseEndpoint);
        read(*a, "analytics", "firebaseAppId", o.firebaseAppId);
        read(*a, "analytics", "firebaseApiSecret", o.firebaseApiSecret);
        read(*a, "analytics", "flurryCollectorUrl", o.flurryCollectorUrl);
        read(*a, "analytics", "appMetricaCollectorUrl", o.appMetricaCollectorUrl);
        read(*a, "analytics", "appMetricaApiKey", o.appMetricaApiKey);
        read(*a, "analytics", "batchSize", o.batchSize);
        read(*a, "analytics", "queueCapacity", o.queueCapacity);
        read(*a, "analytics", "retryInitialSeconds", o.retryInitialSeconds);
        read(*a, "analytics", "retryMaxSeconds", o.retryMaxSeconds);
        read(*a, "analytics", "requestTimeoutSeconds", o.requestTimeoutSeconds);
        // Clamped after the reads, so a 0 or -5 from the file becomes 1.
        if (o.batchSize < 1) o.batchSize = 1;
        if (o.queueCapacity < 1) o.queueCapacity = 1;
    }
    if (auto r = j.find("remoteConfig"); r != j.end() && r->is_object()) {
        auto& o = c.remoteConfig;
        read(*r, "remoteConfig", "mode", o.mode);
        read(*r, "remoteConfig", "url", o.url);
        read(*r, "remoteConfig", "projectId", o.projectId);
        read(*r, "remoteConfig", "apiKey", o.apiKey);
        read(*r, "remoteConfig", "appId", o.appId);
        read(*r, "remoteConfig", "requestTimeoutSeconds", o.requestTimeoutSeconds);
    }
    if (auto g = j.find("gameService"); g != j.end() && g->is_object()) read(*g, "gameService", "online", c.gameService.online);
    return c;
}

const ServicesConfig& ServicesConfig::Current() {
    if (!current()) current() = load();
    return *current();
}

// Once filled, the optional keeps the same object on assignment, so a reference from Current()
// then shows the new values.
void ServicesConfig::Set(const ServicesConfig& config) { current() = config; }
void ServicesConfig::Reload() { current() = load(); }

} // namespace game
