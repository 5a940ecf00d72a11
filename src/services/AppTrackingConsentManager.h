#pragma once
#include "engine/routine/Routine.h"

#include <functional>
#include <future>

namespace game {

enum class AppTrackingStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Asks the platform for tracking consent. This build runs where the platform has no such
// request (Android, the desktop): every ask is answered at once with NotDetermined, taking no
// frame. Static; main thread only.
class AppTrackingConsentManager {
public:
    static AppTrackingStatus CurrentAppTrackingStatus() { return s_currentStatus; }

    // Sets the status and calls `callback` (may be empty) with it, before returning.
    static void AskForAppTrackingConsent(std::function<void(AppTrackingStatus)> callback);
    // Completes with the status the callback received.
    static std::future<AppTrackingStatus> AskForAppTrackingConsentAsync();
    // The startup form: asks with a callback that logs "app tracking consent status: <n>" and
    // marks the request answered, then waits (checking at once, then once per frame) until it is.
    static engine::Routine AskForAppTrackingConsent();

private:
    static inline AppTrackingStatus s_currentStatus = AppTrackingStatus::NotDetermined;
};

} // namespace game
