#pragma once
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace game {

// The platform identifiers of one achievement: the first on iOS, the second everywhere else.
struct AchievementData {
    std::string iosAchievementId;
    std::string androidAchievementId;
    const std::string& AchievementId() const;
};

// The platform identifiers of one leaderboard, chosen the same way.
struct LeaderboardData {
    std::string iosLeaderboardId;
    std::string androidLeaderboardId;
    const std::string& LeaderboardId() const;
};

// Maps the game's own achievement and leaderboard names to the game service's identifiers and
// reports through the game services manager (without one, to ISocialService::Current()).
// Nothing is reported while the common configuration's game-services switch is off or the
// player is not signed in; names missing from the maps report nothing either. Reporting an
// achievement again is harmless.
class BaseAchievementsChecker : public engine::Behaviour {
public:
    // Scene values.
    std::map<std::string, AchievementData> achievements;
    std::map<std::string, LeaderboardData> leaderboards;
    // Where the game-services switch is read; empty: the settings manager's common configuration
    // (off without a settings manager).
    std::function<bool()> gameServicesEnabled;

    void ReportScore(const std::string& leaderboardName, std::int64_t score);

protected:
    void UnlockAchievement(const std::string& achievementName);
    bool GameServicesEnabled() const;
};

} // namespace game
