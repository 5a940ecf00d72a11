#pragma once
#include "core/CoreSingletonComponent.h"
#include "engine/routine/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class ISocialService;

// Keeps the signed-in state of the platform's game service and passes reports and screen
// requests to it (ISocialService::Current(); the local service is installed when the manager
// is created). Reports and screens need a signed-in player; otherwise reports are dropped and a
// screen request starts a sign-in instead. The signed-in state lives for the run only.
//
// A sign-in: 0.1 s, then the service is asked; its answer sets the state, is logged ("Game
// services log in finished. Result: Success|Failure") and goes to every callback given while
// it ran. A LogIn while one runs joins it instead of replacing its callback (which would leave
// the first caller, such as a sign-in popup in its waiting state, without an answer).
class GameServicesManager : public CoreSingletonComponent<GameServicesManager> {
public:
    using Callback = std::function<void(bool)>;
    static constexpr float kLogInDelay = 0.1f;

    // Signed in here and the service reports the local user authenticated.
    bool IsLoggedIn() const;
    // Already signed in: `callback(true)` at once. `callback` may be empty.
    void LogIn(Callback callback);
    // Drops the waiting callbacks and stops the sign-in; a late answer is ignored.
    void CancelLogIn();
    bool LogInRunning() const;

    void ShowLeaderboardsView();
    void ShowAchievementsView();
    void ReportScore(std::int64_t score, const std::string& leaderboardId);
    // 100 unlocks.
    void ReportAchievementProgress(const std::string& achievementId, double progress);
    void UnlockAchievement(const std::string& achievementId) { ReportAchievementProgress(achievementId, 100.0); }

    // The manager's object, for the startup sequence's manager templates.
    static engine::Node& CreateObject(engine::Node& parent);

protected:
    void OnSingletonCreated() override;

private:
    engine::Routine LogInRoutine();
    static ISocialService& SocialService();

    bool isLoggedIn = false;
    std::vector<Callback> logInCallbacks;
    engine::RoutineHandle logInRoutine;
};

} // namespace game
