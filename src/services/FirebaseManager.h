#pragma once
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

class RemoteConfigWrapper;

// The remote-configuration and analytics backend: ready once the HTTP client has started;
// its wrapper fetches and activates the remote values. One process-wide instance.
class FirebaseManager {
public:
    static constexpr const char* kDefaultAppName = "[DEFAULT]";

    static FirebaseManager& Instance();
    // Tests: a fresh backend (a running fetch is cancelled).
    static void ResetForTests();
    ~FirebaseManager();

    // Prepares the backend; completes at once (the client's start is quick and local).
    engine::Routine InitializeAsync();
    bool FirebaseIsReady() const { return firebaseIsReady; }
    class RemoteConfigWrapper& RemoteConfigWrapper() { return *remoteConfigWrapper; }

    // Raised with the result of an activation, before its callback, on the main thread.
    static engine::Signal<bool>& RemoteConfigActivationDidFinish();

    // Activates remote values; `activationCallback(isReady)` is called once (may be empty).
    void EnableRemoteConfig(bool isDeveloperMode, std::function<void(bool)> activationCallback,
                            const std::map<std::string, std::string>* defaultParameters);
    // The same as a routine; `result` holds isReady when it completes.
    engine::Routine EnableRemoteConfigAsync(bool isDeveloperMode, const std::map<std::string, std::string>* defaultParameters,
                                            std::shared_ptr<bool> result);

private:
    FirebaseManager();
    bool firebaseIsReady = false;
    std::unique_ptr<class RemoteConfigWrapper> remoteConfigWrapper;
};

} // namespace game
