#pragma once
#include "play/BaseAchievementsChecker.h"
#include "progress/DateTime.h"

#include <cstdint>
#include <functional>

namespace game {

class LevelProgressData;
class PlayerData;

// The game's achievement rules (a component of the game scene) and the day counters they
// need, kept in the stored preferences:
//   "wize"      a level completed;             "seer"     ... without a hint used in it;
//   "telepath"  50 extra words found in all;   "stubborn" more than 4 whole days played with no
//   "impetuous" more than 9 first completions   gap over 24 hours between level starts.
//               of levels in one local calendar day.
// All times are the device's local time.
class AchievementsChecker : public BaseAchievementsChecker {
public:
    static constexpr const char* MainLeaderboardName = "ldb1";
    static constexpr const char* k_levelsCompletedPerDay = "hmx_levelsCompletedPerDay";
    static constexpr const char* k_straightPlayStartTime = "hmx_straightPlayStartTime";
    static constexpr const char* k_lastPlayedTime = "hmx_lastPlayedTime";
    // The calendar day ("MM/dd/yyyy") that levelsCompletedPerDay counts.
    static constexpr const char* k_levelsCompletedDay = "hmx_levelsCompletedDay";

    // The clock (the device's local time). Set it before the component wakes (create the node
    // inactive), since the stored times are read then.
    std::function<DateTime()> nowSource = [] { return DateTime::Now(); };

    // At every level start: a gap of more than one day since the last start restarts the run
    // of days played straight; the start is stored as the last one.
    void SetWordCollectedTime();
    void CheckForPlayedStraight();
    // Counts a level completed for the first time into today's count (a new day starts at 0).
    // Call it before CheckForLevelCompleteAchievements, only for first completions.
    void CountFirstLevelCompletion();
    void CheckForLevelCompleteAchievements(const PlayerData& playerData);
    void CheckForHintsAchievements(const LevelProgressData& levelProgressData);
    void CheckForWordAchievement(bool allWordsGuessedInLevel);
    void CheckForAdditionalWordsAchievements(std::int64_t additionalWordsQty);

    std::int32_t LevelsCompletedPerDay() const { return levelsCompletedPerDay; }
    const DateTime& StraightPlayStartTime() const { return straightPlayStartTime; }
    const DateTime& LastPlayedTime() const { return lastPlayedTime; }

    // Fractional days from `from` to `to` (negative when `to` is earlier), by the calendar.
    static double DaysBetween(const DateTime& from, const DateTime& to);

protected:
    void awake() override;

private:
    void SetLevelsCompletedPerDay(std::int32_t value);
    // Today's count: the stored one, or 0 (stored) once the calendar day has changed.
    void ResetCountWhenTheDayTurned();

    std::int32_t levelsCompletedPerDay = 0;
    DateTime straightPlayStartTime;
    DateTime lastPlayedTime;
};

} // namespace game
