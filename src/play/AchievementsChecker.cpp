/*
 * Decides when achievements unlock, from a daily count of completions and the start of an unbroken
 * run of play. awake loads both from the preferences, and changes are written back as they happen.
 * The count is checked against the stored calendar day before each use, so a count from another
 * day never unlocks anything.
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

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long daysFromCivil(int y, int m, int d) {
    // Counts years from March, which puts the leap day last. For 1970-01-01, y becomes 1969, era
    // 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are shifted by 399 to round down:
    // -1 belongs to era -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153u * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2u) / 5u + static_cast<unsigned>(d) - 1u;
    const unsigned doe = yoe * 365u + yoe / 4u - yoe / 100u + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long secondsOf(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

std::string dayText(const DateTime& t) { return t.Date().ToInvariantString().substr(0, 10); }

} // namespace

double AchievementsChecker::DaysBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(secondsOf(to) - secondsOf(from)) / 86400.0;
}

void AchievementsChecker::awake() {
    const DateTime now = nowSource();
    levelsCompletedPerDay = engine::Prefs::getInt(k_levelsCompletedPerDay, 0);
    straightPlayStartTime = PlayerPrefsHelper::GetDateTime(k_straightPlayStartTime, now);
    // Stored at once, so on a first run the streak begins now and survives a restart.
    PlayerPrefsHelper::SetDateTime(k_straightPlayStartTime, straightPlayStartTime);
    lastPlayedTime = PlayerPrefsHelper::GetDateTime(k_lastPlayedTime, now);
}

void AchievementsChecker::SetWordCollectedTime() {
    const DateTime now = nowSource();
    // Exactly 24 hours keeps the streak; 25 hours, about 1.04 days, restarts it.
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
    // Rounded down before the comparison, so 4.9 days do not count and 5.0 do.
    const double days = std::floor(DaysBetween(straightPlayStartTime, nowSource()));
    if (days > 4) UnlockAchievement("stubborn");
}

void AchievementsChecker::ResetCountWhenTheDayTurned() {
    const std::string today = dayText(nowSource());
    // Any different day counts as a turn, even an earlier one after the clock was set back.
    if (engine::Prefs::getString(k_levelsCompletedDay) == today) return;
    engine::Prefs::setString(k_levelsCompletedDay, today);
    // The setter saves the new day along with the count, but returns early when the count is
    // already 0; then the save has to be made here.
    if (levelsCompletedPerDay != 0) SetLevelsCompletedPerDay(0);
    else engine::Prefs::save();
}

void AchievementsChecker::CountFirstLevelCompletion() {
    // Must precede the increment, or yesterday's 7 would become 8 instead of 1.
    ResetCountWhenTheDayTurned();
    SetLevelsCompletedPerDay(levelsCompletedPerDay + 1);
}

void AchievementsChecker::CheckForLevelCompleteAchievements(const PlayerData&) {
    ResetCountWhenTheDayTurned();
    // The tenth completion of the day is the first to pass.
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
