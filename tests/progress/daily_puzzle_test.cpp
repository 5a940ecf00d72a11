// The daily puzzle's choice of the day and its record: streak, best score, latest day rewarded.
#include "engine/core/Files.h"
#include "progress/DailyPuzzleData.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <set>

using game::DailyPuzzleData;
using game::DateTime;

namespace {
DateTime day(int y, int m, int d, int hour = 12) { return {y, m, d, hour, 0, 0}; }

DateTime nextDay(DateTime d) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int length = d.month == 2 && leap ? 29 : lengths[d.month - 1];
    if (++d.day > length) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}
} // namespace

TEST(DailyPuzzleChoice, SameDaySamePuzzleNextDayAnother) {
    constexpr int kPool = 40;
    for (const char* lang : {"en", "es", "ru", "tr"}) {
        SCOPED_TRACE(lang);
        // Any hour of the day gives the day's puzzle.
        EXPECT_EQ(DailyPuzzleData::PuzzleIndex(day(2027, 1, 2, 0), lang, kPool),
                  DailyPuzzleData::PuzzleIndex(day(2027, 1, 2, 23), lang, kPool));
        std::set<int> seen;
        DateTime d = day(2026, 12, 25);
        int previous = DailyPuzzleData::PuzzleIndex(d, lang, kPool);
        // Across a month and a year boundary: never the same puzzle two days running, and the
        // days spread over the pool.
        for (int i = 0; i < 30; ++i) {
            const DateTime next = i < 6 ? day(2026, 12, 26 + i) : day(2027, 1, i - 5);
            const int index = DailyPuzzleData::PuzzleIndex(next, lang, kPool);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, kPool);
            EXPECT_NE(index, previous) << next.ToInvariantString();
            seen.insert(index);
            previous = index;
        }
        EXPECT_GT(seen.size(), 10u);
    }
    // The pool's calendar order is the generator's: each day takes the place after the day
    // before's, round the turn from the last place to the first, so no word of the pool comes
    // back within a week. A clock turned back shows that day's puzzle again (its reward is the
    // record's business, below).
    for (int pool : {3, 222, 365}) {
        SCOPED_TRACE(pool);
        DateTime d = day(2026, 2, 27);
        int previous = DailyPuzzleData::PuzzleIndex(d, "ru", pool);
        for (int i = 0; i < 2 * pool; ++i) {
            d = nextDay(d);
            const int index = DailyPuzzleData::PuzzleIndex(d, "ru", pool);
            ASSERT_EQ(index, (previous + 1) % pool) << d.ToInvariantString();
            previous = index;
        }
        EXPECT_EQ(DailyPuzzleData::PuzzleIndex(day(2026, 2, 27), "ru", pool),
                  DailyPuzzleData::PuzzleIndex(day(2026, 2, 27, 23), "ru", pool));
    }
    EXPECT_EQ(DailyPuzzleData::PuzzleIndex(day(2027, 1, 2), "en", 0), -1);
    EXPECT_EQ(DailyPuzzleData::PuzzleIndex(day(2027, 1, 2), "en", 1), 0);
    // The days are calendar days: the last of February and the first of March are neighbours.
    EXPECT_EQ(DailyPuzzleData::DayNumber(day(2028, 3, 1)) - DailyPuzzleData::DayNumber(day(2028, 2, 29)), 1);
    EXPECT_EQ(DailyPuzzleData::DayNumber(day(1970, 1, 1)), 0);
    // And back to the date, as analytics names the day.
    for (const auto& [d, text] : std::vector<std::pair<DateTime, std::string>>{
             {day(1970, 1, 1), "1970-01-01"}, {day(2028, 2, 29), "2028-02-29"}, {day(2028, 3, 1), "2028-03-01"},
             {day(2026, 12, 31), "2026-12-31"}, {day(2027, 1, 1), "2027-01-01"}, {day(1969, 12, 31), "1969-12-31"}})
        EXPECT_EQ(DailyPuzzleData::DayText(DailyPuzzleData::DayNumber(d)), text);
}

TEST(DailyPuzzleRecord, StreakBestScoreAndAClockTurnedBack) {
    testing_support::TestApp app;
    DailyPuzzleData d = DailyPuzzleData::Load();
    using R = DailyPuzzleData::Result;
    struct Step {
        DateTime date;
        int score;
        R result;
        int streak, best;
    };
    const Step steps[] = {
        {day(2027, 1, 2), 30, R::Rewarded, 1, 30},
        {day(2027, 1, 2, 20), 50, R::AlreadyRewarded, 1, 50},  // the same day again: a better score only
        {day(2027, 1, 3), 20, R::Rewarded, 2, 50},
        {day(2026, 12, 31), 90, R::AlreadyRewarded, 2, 90},    // clock turned back: no replay for rewards
        {day(2027, 1, 3, 23), 10, R::AlreadyRewarded, 2, 90},
        {day(2027, 1, 6), 10, R::Rewarded, 1, 90},             // a gap starts the streak again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.date.ToInvariantString());
        EXPECT_EQ(d.CanReward("en", s.date), s.result == R::Rewarded);
        EXPECT_EQ(d.Solve("en", s.date, s.score), s.result);
        EXPECT_EQ(d.Get("en").streak, s.streak);
        EXPECT_EQ(d.Get("en").bestScore, s.best);
    }
    EXPECT_EQ(d.Get("ru"), DailyPuzzleData::Record{}) << "each language has its own";
    EXPECT_EQ(d.CurrentStreak("en", day(2027, 1, 7)), 1);
    EXPECT_EQ(d.CurrentStreak("en", day(2027, 1, 8)), 0) << "a whole day missed breaks it";

    ASSERT_TRUE(d.Save());
    EXPECT_EQ(DailyPuzzleData::Load().Get("en"), d.Get("en"));
    EXPECT_FALSE(DailyPuzzleData::Load().CanReward("en", day(2027, 1, 6))) << "remembered across starts";

    // A damaged file reads as no record and is replaced by the next save.
    engine::Files::writeTextAtomic(DailyPuzzleData::FilePath(), "{\"en\": {\"streak\": 3");
    EXPECT_EQ(DailyPuzzleData::Load().Get("en"), DailyPuzzleData::Record{});
}

TEST(DailyPuzzleRecord, ReconciledCopiesKeepTheLaterDayAndTheBestScore) {
    DailyPuzzleData device, saved;
    device.Solve("en", day(2027, 1, 1), 80);
    device.Solve("en", day(2027, 1, 2), 10);
    saved.Solve("en", day(2027, 1, 3), 40);
    saved.Solve("tr", day(2027, 1, 3), 5);
    device.Reconcile(saved);
    EXPECT_EQ(device.Get("en"), (DailyPuzzleData::Record{1, 80, DailyPuzzleData::DayNumber(day(2027, 1, 3))}));
    EXPECT_EQ(device.Get("tr").bestScore, 5);
    EXPECT_FALSE(device.CanReward("en", day(2027, 1, 3)));
}

// Figures of a damaged record or a foreign backup at the ends of their ranges: read as the
// nearest sound record, and solving the next day neither overflows nor rewards twice.
TEST(DailyPuzzleRecord, FiguresAtTheEndsOfTheirRangesReadAsSoundOnes) {
    const std::int64_t today = DailyPuzzleData::DayNumber(day(2027, 1, 2));
    struct Case {
        std::string stored;
        DailyPuzzleData::Record read;
        int streakAfterToday;
    };
    const Case cases[] = {
        {R"({"en":{"streak":2147483647,"lastRewardedDay":)" + std::to_string(today - 1) + "}}",
         {2147483647, 0, today - 1}, 2147483647},
        {R"({"en":{"streak":4,"lastRewardedDay":-9223372036854775808}})", {4, 0, 0}, 1},
        {R"({"en":{"streak":-3,"bestScore":-1,"lastRewardedDay":9223372036854775807}})", {0, 0, 9223372036854775807}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DailyPuzzleData d = DailyPuzzleData::DecodeData(c.stored);
        EXPECT_EQ(d.Get("en"), c.read);
        (void)d.CurrentStreak("en", day(2027, 1, 2));
        d.Solve("en", day(2027, 1, 2), 10);
        EXPECT_EQ(d.Get("en").streak, c.streakAfterToday);
    }
}
