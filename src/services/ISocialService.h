#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

// The platform's game service as the game uses it: sign-in, one leaderboard, achievements and
// their own screens. Reports made while not authenticated are dropped by the caller's side.
// Main thread only.
class ISocialService {
public:
    virtual ~ISocialService() = default;

    virtual bool Authenticated() const = 0;
    virtual void Setup() = 0;
    // `callback` (may be empty) receives the answer once.
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId) = 0;
    // 100 unlocks the achievement.
    virtual void ReportProgress(const std::string& achievementId, double progress) = 0;

    // The service in use: the one installed, else the local one (LocalSocialService). Valid
    // until the next Install.
    static ISocialService& Current();
    // Replaces the service (the real game service, or a test's); null restores the local one.
    static void Install(std::unique_ptr<ISocialService> service);
};

} // namespace game
