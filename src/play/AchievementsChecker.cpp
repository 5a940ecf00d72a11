/*
 * Keeps the counters behind the achievement rules in the stored preferences and unlocks an
 * achievement when its condition holds. awake loads the counters before the other methods use
 * them. SetWordCollectedTime maintains the run of days that CheckForPlayedStraight measures, and
 * CountFirstLevelCompletion raises the daily count that CheckForLevelCompleteAchievements tests.
 */
#include "play/AchievementsChecker.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerData.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressRecords.h"

#include <cmath>

namespace game {
namespace {

std::string dayText(const DateTime& t) { return t.Date().ToInvariantString().substr(0, 10); }

} // namespace

double AchievementsChecker::DaysBetween(const DateTime& from, const DateTime& to) { return DateTime::DaysBetween(from, to); }

void AchievementsChecker::awake() {
    const DateTime now = nowSource();
    levelsCompletedPerDay = engine::Prefs::getInt(k_levelsCompletedPerDay, 0);
    straightPlayStartTime = PlayerPrefsHelper::GetDateTime(k_straightPlayStartTime, now);
    // Written back at once so that on a first run, when nothing is stored, the default of now
    // becomes the lasting start of the run.
    PlayerPrefsHelper::SetDateTime(k_straightPlayStartTime, straightPlayStartTime);
    lastPlayedTime = PlayerPrefsHelper::GetDateTime(k_lastPlayedTime, now);
}

void AchievementsChecker::SetWordCollectedTime() {
    const DateTime now = nowSource();
    // Must compare before lastPlayedTime is overwritten below. A last start on Monday at 10:00 and
    // a new one on Tuesday at 09:00 give about 0.96 and keep the run; Tuesday at 11:00 gives about
    // 1.04 and restarts it.
    if (DaysBetween(lastPlayedTime, now) > 1.0) {
        engine::Log::message("More than a day have passed since last play session");
        straightPlayStartTime = now;
        PlayerPrefsHelper::SetDateTime(k_straightPlayStartTime, straightPlayStartTime);
        engine::Prefs::save();
    }
    lastPlayedTime = now;
    PlayerPrefsHelper::SetDateTime(k_lastPlayedTime, lastPlayedTime);
    engine::Prefs::save();
}

void AchievementsChecker::CheckForPlayedStraight() {
    // Whole days only: 4.9 days floor to 4 and unlock nothing, while 5.0 is the first value to
    // pass.
    const double days = std::floor(DaysBetween(straightPlayStartTime, nowSource()));
    if (days > 4) UnlockAchievement("stubborn");
}

void AchievementsChecker::ResetCountWhenTheDayTurned() {
    const std::string today = dayText(nowSource());
    if (engine::Prefs::getString(k_levelsCompletedDay) == today) return;
    engine::Prefs::setString(k_levelsCompletedDay, today);
    // The setter saves the preferences itself but returns early on an unchanged value, so a count
    // already at 0 needs its own save to keep the new day.
    if (levelsCompletedPerDay != 0) SetLevelsCompletedPerDay(0);
    else engine::Prefs::save();
}

void AchievementsChecker::CountFirstLevelCompletion() {
    ResetCountWhenTheDayTurned();
    SetLevelsCompletedPerDay(levelsCompletedPerDay + 1);
}

void AchievementsChecker::CheckForLevelCompleteAchievements(const PlayerData&) {
    ResetCountWhenTheDayTurned();
    if (levelsCompletedPerDay > 9) UnlockAchievement("impetuous");
}

void AchievementsChecker::CheckForHintsAchievements(const LevelProgressData& levelProgressData) {
    if (!levelProgressData.HintUsed()) UnlockAchievement("seer");
}

void AchievementsChecker::CheckForWordAchievement(bool allWordsGuessedInLevel) {
    if (allWordsGuessedInLevel) UnlockAchievement("wize");
}

void AchievementsChecker::CheckForAdditionalWordsAchievements(std::int64_t additionalWordsQty) {
    if (additionalWordsQty >= 50) UnlockAchievement("telepath");
}

void AchievementsChecker::SetLevelsCompletedPerDay(std::int32_t value) {
    if (value == levelsCompletedPerDay) return;
    levelsCompletedPerDay = value;
    engine::Prefs::setInt(k_levelsCompletedPerDay, value);
    engine::Prefs::save();
}

} // namespace game
