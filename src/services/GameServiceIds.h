#pragma once

namespace game {

// The game service's identifiers of the game's achievements and leaderboard (values of the
// service's configuration). The game scene's achievement checker maps its names to them and the
// local game service lists them on its screens, so both read this one table.
struct GameServiceIds {
    struct Achievement {
        const char* name;  // the achievement checker's name (see AchievementsChecker)
        const char* id;    // the service's identifier
    };
    static constexpr Achievement kAchievements[] = {
        {"wize", "letterbloom.wize"},         {"seer", "letterbloom.seer"},
        {"telepath", "letterbloom.telepath"}, {"stubborn", "letterbloom.stubborn"},
        {"impetuous", "letterbloom.impetuous"},
    };
    static constexpr const char* kMainLeaderboard = "letterbloom.score";
};

} // namespace game
