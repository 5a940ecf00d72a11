#pragma once
#include "services/GameServiceIds.h"
#include "services/ISocialService.h"
#include "services/LocalSocialService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game service of this build, in place of the platform's: a profile on this device. Signing
// in succeeds while the service is online (the player stays signed in for the run) and fails
// while it is configured offline (see Online()), reports are kept by LocalSocialService in the persistent
// folder, and the service's own screens are the game's overlay screens (GameServicesScreenVC):
// the leaderboard with the player's best score and the five achievements with their state.
class LocalGameService final : public ISocialService {
public:
    // The game's achievements (GameServiceIds) with the string keys of their names and of the
    // ways to unlock them, in the table's order.
    struct AchievementInfo {
        std::string id;
        std::string nameKey;         // localized name
        std::string descriptionKey;  // localized way to unlock it
    };
    static const std::vector<AchievementInfo>& AchievementsCatalogue();
    static constexpr const char* kMainLeaderboardId = GameServiceIds::kMainLeaderboard;

    // One achievement as the achievements screen lists it.
    struct AchievementRow {
        std::string id;
        std::string name;
        std::string description;
        bool unlocked = false;
    };
    // Where the service's own screens open: the game's overlay screens, set where the game is
    // put together. Each answers false when it could not show its screen (or is unset).
    struct Screens {
        std::function<bool(std::optional<std::int64_t> bestScore)> leaderboard;
        std::function<bool(const std::vector<AchievementRow>& rows)> achievements;
    };
    static inline Screens screens;

    // The configuration's "gameService.online", unless the environment variable
    // LETTERBLOOM_GAME_SERVICE_OFFLINE is 1.
    static bool Online();

    bool Authenticated() const override { return authenticated_; }
    void Setup() override {}
    void Authenticate(std::function<void(bool)> callback) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId) override;
    void ReportProgress(const std::string& achievementId, double progress) override;

    // The stored records (read afresh from the file).
    LocalSocialService& Store() { return store_; }

private:
    LocalSocialService store_;
    bool authenticated_ = false;
};

} // namespace game
