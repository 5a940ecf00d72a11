#pragma once
#include "services/IAnalyticsSender.h"

#include <cstdint>
#include <string>

namespace game {

// The game's analytics events. Initialize() (called by the startup sequence once consent has
// been collected) adds the three senders; events sent before reach no service. Main thread.
class AnalyticsHelper {
public:
    static constexpr const char* kPackPassedPrefix = "kPackPassed_";

    // Adds, in this order, FirebaseAnalyticsSender(age, ad revenue tracked), FlurrySender(key,
    // age) and AppMetricaSender(). A second call adds nothing.
    static void Initialize();

    // Without suffix / with the current language's suffix; nothing when no AnalyticsManager exists.
    static void SendEvent(const std::string& eventName);
    static void SendEventWithLocaleSuffix(const std::string& eventName);
    static void SendEventWithLocaleSuffix(const std::string& eventName, const AnalyticsParameters& parameters);

    // "level_pass_total" with "n" = the absolute level number.
    static void LogLevelPassAllWordsGuessed(std::int32_t packNumber, std::int32_t levelNumber);
    // "level_pass_ads" with "n" and "adViewed" = "True" or "False".
    static void LogLevelPassByAdsButton(std::int32_t packNumber, std::int32_t levelNumber, bool adViewed);
    // "pack_pass" with "n" = the pack number, the first time ever for that pack (all languages).
    static void TryLogPackPass(std::int32_t packNumber);
    // The daily puzzle's own: the same events with "mode" = "daily" and "day" = its date
    // ("YYYY-MM-DD") in place of the pack and level, which would count it into the packs'
    // funnels. "level_pass_total" as the player leaves the solved puzzle.
    static void LogDailyPuzzlePass(const std::string& day);
    // "word_rate" with "mode", "day", "word", "description", "rate".
    static void LogRateDailyWordDescription(const std::string& day, const std::string& word, const std::string& description,
                                            bool isGood);
    static void LogTutorialComplete();
    // "word_rate" with "pack", "level", "word", "description", "rate" ("1" good, "0" bad).
    static void LogRateWordDescription(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word,
                                       const std::string& description, bool isGood);
    static void LogUnknownWord(const std::string& wordText);
    static void LogTest();
    static void LogFirstPackDesignActivate();

    // Tests: no senders and a fresh backend (queues stay on disk).
    static void Reset();

    // levelNumber + levelsCountInPack × (packNumber − 1).
    static std::int32_t AbsoluteLevelNumber(std::int32_t packNumber, std::int32_t levelNumber);
};

} // namespace game
