#include "services/AppTrackingConsentManager.h"

#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace game {

void AppTrackingConsentManager::AskForAppTrackingConsent(std::function<void(AppTrackingStatus)> callback) {
    // No platform request here: the answer is "not determined", given at once.
    s_currentStatus = AppTrackingStatus::NotDetermined;
    if (callback) callback(s_currentStatus);
}

std::future<AppTrackingStatus> AppTrackingConsentManager::AskForAppTrackingConsentAsync() {
    auto promise = std::make_shared<std::promise<AppTrackingStatus>>();
    std::future<AppTrackingStatus> result = promise->get_future();
    AskForAppTrackingConsent([promise](AppTrackingStatus status) { promise->set_value(status); });
    return result;
}

engine::Routine AppTrackingConsentManager::AskForAppTrackingConsent() {
    // Shared with the callback: a platform that answers later still finds the flag alive.
    auto answered = std::make_shared<bool>(false);
    AskForAppTrackingConsent([answered](AppTrackingStatus status) {
        engine::Log::message("app tracking consent status: " + std::to_string(static_cast<int>(status)));
        *answered = true;
    });
    auto wait = engine::until([answered] { return *answered; });
    co_await wait;
}

} // namespace game
