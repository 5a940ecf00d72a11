/*
 * Plays the game service on top of a local record store. Sign-in depends only on Online(), reports
 * go straight to the store, and the two Show calls read the store, turn its records into display
 * data and hand that to the callbacks in `screens`. Those must be set beforehand, otherwise a Show
 * call only logs an error.
 */
#include "services/LocalGameService.h"

#include "engine/core/Log.h"
#include "services/ServicesConfig.h"
#include "settings/LocalizedText.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

namespace game {

const std::vector<LocalGameService::AchievementInfo>& LocalGameService::AchievementsCatalogue() {
    static const std::vector<AchievementInfo> list = [] {
        std::vector<AchievementInfo> out;
        for (const GameServiceIds::Achievement& a : GameServiceIds::kAchievements)
            out.push_back({a.id, std::string("kAchievement_") + a.name, std::string("kAchievementInfo_") + a.name});
        return out;
    }();
    return list;
}

bool LocalGameService::Online() {
    const char* offline = std::getenv("LETTERBLOOM_GAME_SERVICE_OFFLINE");
    // Only the exact value "1" forces offline; any other value leaves the decision to the
    // configuration.
    if (offline && std::string_view(offline) == "1") return false;
    return ServicesConfig::Current().gameService.online;
}

void LocalGameService::Authenticate(std::function<void(bool)> callback) {
    // Asked anew at each sign-in, so a failed attempt also ends an earlier signed-in state.
    authenticated_ = Online();
    if (!authenticated_) engine::Log::message("LocalGameService: offline, the sign-in fails");
    if (callback) callback(authenticated_);
}

void LocalGameService::ShowLeaderboardUI() {
    std::optional<std::int64_t> best;
    const auto& boards = store_.Leaderboards();
    // A board without a record leaves `best` empty, which is different from a score of 0.
    if (auto it = boards.find(kMainLeaderboardId); it != boards.end()) best = it->second;
    if (!screens.leaderboard || !screens.leaderboard(best))
        engine::Log::error("LocalGameService: the leaderboard screen could not be shown");
}

void LocalGameService::ShowAchievementsUI() {
    std::vector<AchievementRow> rows;
    // Refers to the store's own map, which its next read refills, so the store is not called again
    // while the rows are built.
    const auto& stored = store_.Achievements();
    // Catalogue identifiers already given a row, so the second loop adds only the others.
    std::set<std::string> listed;
    for (const AchievementInfo& a : AchievementsCatalogue()) {
        auto it = stored.find(a.id);
        rows.push_back({a.id, LocalizedText::T(a.nameKey), LocalizedText::T(a.descriptionKey),
                        it != stored.end() && it->second >= 100.0});
        listed.insert(a.id);
    }
    // Reported under an identifier the catalogue does not know: still the player's, still shown.
    for (const auto& [id, progress] : stored)
        if (!listed.count(id)) rows.push_back({id, id, "", progress >= 100.0});
    if (!screens.achievements || !screens.achievements(rows))
        engine::Log::error("LocalGameService: the achievements screen could not be shown");
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& leaderboardId) {
    store_.ReportScore(score, leaderboardId);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress) {
    store_.ReportProgress(achievementId, progress);
}

} // namespace game
