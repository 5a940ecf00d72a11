#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game {

class AdRevenueData;

// The game's analytics events, for now only those of advertising: each event is kept in an
// in-memory list and written as one line to "analytics_events.log" in the persistent data
// folder (the file keeps the newest kMaxLogLines lines and is replaced atomically on each
// event). The senders of the analytics services plug in behind these operations later.
// Main thread only.
class AnalyticsHelper {
public:
    static constexpr const char* kLogFileName = "analytics_events.log";
    static constexpr std::size_t kMaxLogLines = 1000;
    // The standard ad-impression event and its parameters, in this order.
    static constexpr const char* kAdImpressionEvent = "ad_impression";

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Parameters parameters;  // in the order they were given
    };

    // Starts listening to the advertising facade's impression revenue (once; a second call
    // changes nothing).
    static void Initialize();
    // The ad-impression event with "ad_format" = AdType, "ad_source" = NetworkName,
    // "ad_unit_name" = AdUnitName, "currency" = Currency and "value" = Revenue as a number.
    static void SendAdRevenueEvent(const AdRevenueData& adRevenueData);
    // "word_rate": "pack", "level", "word", "description", "rate" ("1" good, "0" bad).
    static void LogRateWordDescription(int packNumber, int levelNumber, const std::string& word,
                                       const std::string& description, bool isGood);
    // "send_word": "word", a word the player expected the dictionary to know.
    static void LogUnknownWord(const std::string& wordText);

    // Events sent this run, oldest first.
    static const std::vector<Event>& Events();
    // Tests: forgets the events and stops listening.
    static void Reset();
};

} // namespace game
