/*
 * Turns the game's own achievement and leaderboard names into the platform's identifiers and
 * passes them on. Both reports go through the same gates in the same order: the switch, the name's
 * entry in the map, then the manager or the signed-in service.
 */
#include "play/BaseAchievementsChecker.h"

#include "content/AppCommonConfigData.h"
#include "content/AppConfigData.h"
#include "services/GameServicesManager.h"
#include "services/ISocialService.h"
#include "settings/SettingsManager.h"

namespace game {

// The reference points into this record, so it lasts as long as the record does.
const std::string& AchievementData::AchievementId() const {
    return AppCommonConfigData::kIsIos ? iosAchievementId : androidAchievementId;
}

const std::string& LeaderboardData::LeaderboardId() const {
    return AppCommonConfigData::kIsIos ? iosLeaderboardId : androidLeaderboardId;
}

bool BaseAchievementsChecker::GameServicesEnabled() const {
    // A function set here decides alone; when it returns false the settings are not asked.
    if (gameServicesEnabled) return gameServicesEnabled();
    SettingsManager* settings = SettingsManager::Instance();
    return settings && settings->AppConfigData().Common().EnableGameServicesLoginLeaderboardsAchievementsAndUIElements();
}

// Through the game services manager, which drops reports while the player is signed out; a
// build or a test without the manager reports to the service itself when it is signed in.
void BaseAchievementsChecker::UnlockAchievement(const std::string& achievementName) {
    if (!GameServicesEnabled()) return;
    auto it = achievements.find(achievementName);
    if (it == achievements.end()) return;
    if (GameServicesManager* manager = GameServicesManager::Instance()) {
        manager->UnlockAchievement(it->second.AchievementId());
        return;
    }
    ISocialService& service = ISocialService::Current();
    if (service.Authenticated()) service.ReportProgress(it->second.AchievementId(), 100.0);
}

// The order turns round on the way: callers give the name and then the score, while the manager
// and the service take the score first.
void BaseAchievementsChecker::ReportScore(const std::string& leaderboardName, std::int64_t score) {
    if (!GameServicesEnabled()) return;
    auto it = leaderboards.find(leaderboardName);
    if (it == leaderboards.end()) return;
    if (GameServicesManager* manager = GameServicesManager::Instance()) {
        manager->ReportScore(score, it->second.LeaderboardId());
        return;
    }
    ISocialService& service = ISocialService::Current();
    if (service.Authenticated()) service.ReportScore(score, it->second.LeaderboardId());
}

} // namespace game
