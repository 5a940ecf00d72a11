#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The game's way to the game service: every operation but IsLoggedIn passes to
// GameServicesManager only while the common configuration's
// enableGameServicesLoginLeaderboardsAchievementsAndUIElements switch is on, and does nothing
// otherwise (a LogIn dropped so never answers). Without a manager, IsLoggedIn is false, a
// LogIn answers false (one error line) and everything else does nothing. Main thread only.
class GameServicesManagerWrapper {
public:
    // The switch (off without a settings manager).
    static bool Enabled();

    static bool IsLoggedIn();
    static void LogIn(std::function<void(bool)> callback);
    static void CancelLogIn();
    static void ShowLeaderboardsView();
    static void ShowAchievementsView();
    static void ReportScore(std::int64_t score, const std::string& leaderboardId);
    static void UnlockAchievement(const std::string& achievementId);
    static void ReportAchievementProgress(const std::string& achievementId, double progress);
};

} // namespace game
