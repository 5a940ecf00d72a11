#pragma once
#include <string>

namespace game {

// Where the analytics senders and remote configuration talk to: "config/services.json" of the
// packaged data folder, or the same file in the persistent data folder when a studio or a
// tester puts one there (it wins). Keys, secrets and addresses are handed to their service
// only; they are never logged. An empty address switches that service off.
struct ServicesConfig {
    static constexpr const char* kFileName = "services.json";

    struct Analytics {
        // The Measurement Protocol endpoint of the first service (app streams: the Firebase
        // app id and the API secret go in the query).
        std::string firebaseEndpoint;
        std::string firebaseAppId;
        std::string firebaseApiSecret;
        // Collectors that take batches of JSON lines (the Flurry key rides in a header).
        std::string flurryCollectorUrl;
        std::string appMetricaCollectorUrl;
        std::string appMetricaApiKey;
        int batchSize = 25;
        int queueCapacity = 10000;
        double retryInitialSeconds = 2.0;
        double retryMaxSeconds = 300.0;
        double requestTimeoutSeconds = 10.0;
    } analytics;

    struct RemoteConfig {
        // "firebase": the service's client fetch (url is the fetch endpoint base, project id,
        // API key and app id as configured); "json": url answers a plain JSON object of keys.
        std::string mode = "firebase";
        std::string url;
        std::string projectId;
        std::string apiKey;
        std::string appId;
        // Below the startup's 5 s limit, so a hanging server is given up before it.
        double requestTimeoutSeconds = 4.5;
    } remoteConfig;

    struct GameService {
        // False: the local game service answers every sign-in with a failure, as a platform
        // service does without a connection (development: LETTERBLOOM_GAME_SERVICE_OFFLINE=1).
        bool online = true;
    } gameService;

    // The configuration in force (read once on first use).
    static const ServicesConfig& Current();
    // Replaces it (tests); Reload() reads the files again.
    static void Set(const ServicesConfig& config);
    static void Reload();
    // Reads one JSON text over the defaults; members of the wrong type keep their default (with
    // an error line naming the member, never its value).
    static ServicesConfig Parse(const std::string& jsonText);
};

} // namespace game
