#pragma once
#include "progress/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game {

// The daily puzzle: one extra level per calendar day and language, the same for every player
// on that day, picked from the language's daily pool by the date alone. Per language it keeps
// the streak of consecutive days solved, the best score, and the latest day rewarded: the
// local date decides the day, and a clock turned back to a day already rewarded (or before)
// gives nothing again. Kept in "GameData/daily_puzzle.json", replaced atomically.
class DailyPuzzleData {
public:
    static constexpr const char* kFileName = "daily_puzzle.json";

    struct Record {
        std::int32_t streak = 0;
        std::int32_t bestScore = 0;
        std::int64_t lastRewardedDay = 0;  // DayNumber of the latest day rewarded; 0: none
        bool operator==(const Record&) const = default;
    };

    // Days since 1 January 1970 of the date's calendar day (the time of day does not count).
    static std::int64_t DayNumber(const DateTime& date);
    // The calendar day of a DayNumber, "YYYY-MM-DD".
    static std::string DayText(std::int64_t dayNumber);
    // The day's puzzle in a pool of `poolSize` (0 .. poolSize - 1; -1 for an empty pool): the
    // day number modulo the pool's size, never the process's random source. The generator
    // orders each language's pool so that no word comes back within seven places, the turn from
    // the last place to the first included, so seven days in a row never ask for a word twice;
    // a hash of the date could not keep that promise. The language is not part of the choice:
    // each language has a pool of its own.
    static int PuzzleIndex(const DateTime& date, const std::string& languageId, int poolSize);

    // Today as the local clock says; tests set the source (and reset it with nullptr).
    static DateTime Today();
    static void SetTodaySource(std::function<DateTime()> source);

    enum class Result { Rewarded, AlreadyRewarded };
    // The player solved `date`'s puzzle with `score`. The best score follows every solve; the
    // streak and the reward only a day later than the latest one rewarded (the next day adds
    // one to the streak, a gap starts it again at one).
    Result Solve(const std::string& languageId, const DateTime& date, std::int32_t score);
    // The same for a day given by its DayNumber (the day the puzzle was chosen for).
    Result SolveDay(const std::string& languageId, std::int64_t dayNumber, std::int32_t score);
    // True when `date` would still be rewarded.
    bool CanReward(const std::string& languageId, const DateTime& date) const;
    Record Get(const std::string& languageId) const;
    // The streak as the player sees it on `date`: broken once a whole day passed unsolved.
    std::int32_t CurrentStreak(const std::string& languageId, const DateTime& date) const;

    // Two copies of the record (this device's and a saved game's) made one: per language the
    // later rewarded day with its streak, and the higher best score. Nothing is lost either way.
    void Reconcile(const DailyPuzzleData& other);

    static std::string FilePath();

    // The day's puzzle part-played: the board's record (LevelProgressData's text) kept while the
    // player is away, per language in "GameData/daily_level_<id>.json" with the day and the
    // level it belongs to. Another day or level reads as nothing; a solved puzzle's is removed
    // (a replay starts afresh). Replaced atomically like every record.
    static std::string LevelFilePath(const std::string& languageId);
    static bool SaveLevel(const std::string& languageId, std::int64_t dayNumber, std::int32_t levelId,
                          const std::string& levelRecordText);
    static std::optional<std::string> LoadLevel(const std::string& languageId, std::int64_t dayNumber, std::int32_t levelId);
    static void RemoveLevel(const std::string& languageId);
    // A missing or damaged file reads as no record; an unreadable one is never written over.
    static DailyPuzzleData Load();
    bool Save() const;

    std::string EncodeData() const;
    static DailyPuzzleData DecodeData(const std::string& text);

private:
    std::map<std::string, Record> records_;
    bool writable_ = true;
};

} // namespace game
