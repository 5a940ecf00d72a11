/*
 * Runs the sign-in to the game service as a routine and forwards reports and screen requests only
 * while the player is signed in. LogIn queues its callback and starts LogInRoutine unless one is
 * running; the routine waits, asks the service, stores the result and then calls the queued
 * callbacks. The flag, the queue and the routine handle are shared by these steps and by
 * CancelLogIn.
 */
#include "services/GameServicesManager.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "services/ISocialService.h"
#include "services/LocalGameService.h"

#include <memory>

namespace game {

ISocialService& GameServicesManager::SocialService() { return ISocialService::Current(); }

engine::Node& GameServicesManager::CreateObject(engine::Node& parent) {
    engine::Node& n = parent.addChild("GameServicesManager");
    n.addComponent<GameServicesManager>();
    return n;
}

void GameServicesManager::OnSingletonCreated() {
    // The game service of this build; a platform service (or a test's) is installed over it.
    ISocialService::Install(std::make_unique<LocalGameService>());
}

// The flag alone could be stale: once the service no longer reports the user as authenticated,
// this is false and LogIn starts a new sign-in.
bool GameServicesManager::IsLoggedIn() const { return isLoggedIn && SocialService().Authenticated(); }

bool GameServicesManager::LogInRunning() const {
    return engine::World::current().scheduler().running(logInRoutine);
}

void GameServicesManager::LogIn(Callback callback) {
    if (IsLoggedIn()) {
        if (callback) callback(true);
        return;
    }
    // Queued before the running check, so a call made during a sign-in still gets that sign-in's
    // answer.
    if (callback) logInCallbacks.push_back(std::move(callback));
    if (LogInRunning()) return;
    SocialService().Setup();
    logInRoutine = startRoutine(LogInRoutine());
}

void GameServicesManager::CancelLogIn() {
    logInCallbacks.clear();
    if (LogInRunning()) stopRoutine(logInRoutine);
    logInRoutine = {};
}

engine::Routine GameServicesManager::LogInRoutine() {
    isLoggedIn = false;
    auto delay = engine::seconds(kLogInDelay);
    co_await delay;

    // Shared with the service's callback: an answer after a cancel finds the routine gone and
    // only sets flags nobody reads.
    struct Answer {
        bool given = false;
        bool success = false;
    };
    auto answer = std::make_shared<Answer>();
    SocialService().Authenticate([answer](bool success) {
        answer->given = true;
        answer->success = success;
    });
    // No time limit applies: the routine waits until the service answers or the routine is
    // stopped.
    auto answered = engine::until([answer] { return answer->given; });
    co_await answered;

    engine::Log::message(std::string("Game services log in finished. Result: ") +
                         (answer->success ? "Success" : "Failure"));
    // Set before the callbacks run, so a callback that reports a score already sees the new state.
    isLoggedIn = answer->success;
    // Taken before calling: a callback may start the next sign-in.
    std::vector<Callback> callbacks = std::move(logInCallbacks);
    // A moved-from vector has unspecified contents; clearing guarantees an empty queue.
    logInCallbacks.clear();
    // This routine is still executing, so without the reset a LogIn from a callback would join it
    // and never be answered.
    logInRoutine = {};
    for (auto& cb : callbacks) cb(answer->success);
}

// LogIn gets no callback here, so the screen does not open after the sign-in and has to be
// requested again.
void GameServicesManager::ShowLeaderboardsView() {
    if (IsLoggedIn()) SocialService().ShowLeaderboardUI();
    else LogIn(nullptr);
}

void GameServicesManager::ShowAchievementsView() {
    if (IsLoggedIn()) SocialService().ShowAchievementsUI();
    else LogIn(nullptr);
}

void GameServicesManager::ReportScore(std::int64_t score, const std::string& leaderboardId) {
    if (IsLoggedIn()) SocialService().ReportScore(score, leaderboardId);
}

void GameServicesManager::ReportAchievementProgress(const std::string& achievementId, double progress) {
    if (IsLoggedIn()) SocialService().ReportProgress(achievementId, progress);
}

} // namespace game
