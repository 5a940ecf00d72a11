/*
 * Gives each setting a fixed number and a text name, so that a stored row can be matched by
 * either. OldDataReader tries the name first and then the number, and uses the enum value as the
 * key of its settings map. A new member needs a line in both the enum and the name table.
 */
#pragma once
#include "core/EnumNames.h"

namespace game {

// The names of the rows of the older edition's "Settings" table. Only hints, scores, adsShow
// and hiddenAndHardWordsCnt are taken over.
enum class OldSetting {
    // These numbers are matched against stored data: a row named "5" is read as scores. Changing
    // one would attach the stored value to another setting.
    versionDB = 0,
    strats = 1,
    firstStartTime = 2,
    playSound = 3,
    hints = 4,
    scores = 5,
    adsShow = 6,
    rateDialogDenied = 7,
    rateDialogCnt = 8,
    screenType = 9,
    lastLevel = 10,
    hiddenAndHardWordsCnt = 11,
    ach2GuessLevelsCnt = 12,
    ach2Day = 13,
    ach5DaysCnt = 14,
    ach5LastDay = 15,
    gdprTerms = 16,
    adsHeight = 17,
    playerAge = 18,
    policyAndTerms = 19,
    bannerHeight = 20,
};

template <>
struct EnumInfo<OldSetting> {
    // The text is what a row's name is looked up by, so each spelling, "strats" included, has to
    // stay as the data has it.
    static constexpr std::pair<std::string_view, OldSetting> members[] = {
        {"versionDB", OldSetting::versionDB},
        {"strats", OldSetting::strats},
        {"firstStartTime", OldSetting::firstStartTime},
        {"playSound", OldSetting::playSound},
        {"hints", OldSetting::hints},
        {"scores", OldSetting::scores},
        {"adsShow", OldSetting::adsShow},
        {"rateDialogDenied", OldSetting::rateDialogDenied},
        {"rateDialogCnt", OldSetting::rateDialogCnt},
        {"screenType", OldSetting::screenType},
        {"lastLevel", OldSetting::lastLevel},
        {"hiddenAndHardWordsCnt", OldSetting::hiddenAndHardWordsCnt},
        {"ach2GuessLevelsCnt", OldSetting::ach2GuessLevelsCnt},
        {"ach2Day", OldSetting::ach2Day},
        {"ach5DaysCnt", OldSetting::ach5DaysCnt},
        {"ach5LastDay", OldSetting::ach5LastDay},
        {"gdprTerms", OldSetting::gdprTerms},
        {"adsHeight", OldSetting::adsHeight},
        {"playerAge", OldSetting::playerAge},
        {"policyAndTerms", OldSetting::policyAndTerms},
        {"bannerHeight", OldSetting::bannerHeight},
    };
};

} // namespace game
