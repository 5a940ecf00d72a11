/*
 * Holds the single backend instance and reports whether remote values could be activated.
 * InitializeAsync must have run with the HTTP client available before EnableRemoteConfig can reach
 * the wrapper; otherwise the request fails at once. Either way the result goes first to the static
 * signal and then to the caller's callback, and the routine form is built on that callback.
 */
#include "services/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/RemoteConfigWrapper.h"

namespace game {
namespace {
// One owner shared by Instance() and ResetForTests(); after a reset the slot is empty and the next
// Instance() builds a new manager.
std::unique_ptr<FirebaseManager>& slot() {
    static std::unique_ptr<FirebaseManager> m;
    return m;
}
} // namespace

FirebaseManager::FirebaseManager() : remoteConfigWrapper(std::make_unique<class RemoteConfigWrapper>()) {}
// Defined here because unique_ptr needs the complete wrapper type to delete it, and the header
// only declares that type.
FirebaseManager::~FirebaseManager() = default;

FirebaseManager& FirebaseManager::Instance() {
    if (!slot()) slot().reset(new FirebaseManager());
    return *slot();
}

void FirebaseManager::ResetForTests() { slot().reset(); }

// The signal lives outside the instance, so its connections survive ResetForTests().
engine::Signal<bool>& FirebaseManager::RemoteConfigActivationDidFinish() {
    static engine::Signal<bool> s;
    return s;
}

// Never suspends. When the client is unavailable it only logs and leaves the ready flag as it was,
// so callers have to check FirebaseIsReady() afterwards.
engine::Routine FirebaseManager::InitializeAsync() {
    engine::Log::message("Will initialize firebase");
    if (engine::HttpClient::available()) {
        engine::Log::message(std::string("Firebase is initialized. Name: ") + kDefaultAppName);
        firebaseIsReady = true;
    } else {
        engine::Log::message("Could not resolve all Firebase dependencies: UnavailableOther");
    }
    co_return;
}

void FirebaseManager::EnableRemoteConfig(bool isDeveloperMode, std::function<void(bool)> activationCallback,
                                         const std::map<std::string, std::string>* defaultParameters) {
    if (!firebaseIsReady) {
        engine::Log::error("FirebaseManager is not initialized. Need to initialize it before using any of the firebase remote config stuff.");
        // Listeners and the caller still hear false, so a routine waiting on the callback does not
        // hang.
        RemoteConfigActivationDidFinish().emit(false);
        if (activationCallback) activationCallback(false);
        return;
    }
    class RemoteConfigWrapper* wrapper = remoteConfigWrapper.get();
    wrapper->EnableRemoteConfigAsync(defaultParameters, isDeveloperMode, [wrapper, activationCallback] {
        const bool ready = wrapper->IsReady();
        engine::Log::message(std::string("Remote config activation finished. Result: ") + (ready ? "Is Ready" : "Is not ready"));
        RemoteConfigActivationDidFinish().emit(ready);
        if (activationCallback) activationCallback(ready);
    });
}

engine::Routine FirebaseManager::EnableRemoteConfigAsync(bool isDeveloperMode,
                                                         const std::map<std::string, std::string>* defaultParameters,
                                                         std::shared_ptr<bool> result) {
    // Shared with the callback so the flag stays alive however late the answer comes. When the
    // backend is not ready the callback runs before the wait below begins, which then finds the
    // flag already set.
    auto done = std::make_shared<bool>(false);
    EnableRemoteConfig(isDeveloperMode, [done, result](bool ready) {
        if (result) *result = ready;
        *done = true;
    }, defaultParameters);
    co_await engine::until([done] { return *done; });
}

} // namespace game
