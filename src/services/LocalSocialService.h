#pragma once
#include "services/ISocialService.h"

#include <cstdint>
#include <map>
#include <string>

namespace game {

// The game service on this machine, until a platform service is plugged in: the player is
// always signed in, and every report is kept in "GameServices/social.json" of the persistent
// data folder (rewritten atomically on each change): achievements with their best progress and
// the best score of each leaderboard. Progress and scores never go down, as on the platforms.
// A file that does not read is reported once and started afresh.
class LocalSocialService final : public ISocialService {
public:
    static constexpr const char* kFolderName = "GameServices";
    static constexpr const char* kFileName = "social.json";

    static std::string FilePath();

    bool Authenticated() const override { return true; }
    void Setup() override {}
    void Authenticate(std::function<void(bool)> callback) override;
    // No platform screens here: the records are logged instead.
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId) override;
    void ReportProgress(const std::string& achievementId, double progress) override;

    // What the file holds now.
    const std::map<std::string, double>& Achievements();
    const std::map<std::string, std::int64_t>& Leaderboards();

private:
    void Load();
    bool Save();

    std::map<std::string, double> achievements_;
    std::map<std::string, std::int64_t> leaderboards_;
};

} // namespace game
