/*
 * Keeps a streak, a best score and the latest rewarded day per language, reckoning in whole day
 * numbers instead of dates. Load fills the records through DecodeData, Solve turns its date into a
 * day number for SolveDay, Reconcile merges a second copy, and Save writes what EncodeData
 * produces. A part-played level lives in a separate file per language, tagged with its day and
 * level so that LoadLevel can turn down a stale one.
 */
#include "progress/DailyPuzzleData.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace game {
namespace {

// One function-local static shared by Today and SetTodaySource; while it is empty, Today reads the
// real clock.
std::function<DateTime()>& todaySource() {
    static std::function<DateTime()> source;
    return source;
}

} // namespace

std::int64_t DailyPuzzleData::DayNumber(const DateTime& date) {
    // Days from the civil calendar (proleptic Gregorian), after H. Hinnant's algorithm.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: y = -1 gives
    // era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months count from March = 0 to February = 11, which puts the leap day at the end of the
    // counted year.
    const std::int64_t mp = (date.month + 9) % 12;
    // The fraction yields the days before the month: 0 for March, 31 for April, 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1 January 1970, era 4 and doe 135080 add up to
    // 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

std::string DailyPuzzleData::DayText(std::int64_t dayNumber) {
    // The inverse of DayNumber, after the same algorithm.
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing. On the era's last day, doe 146096
    // becomes 145999 and gives year 399; uncorrected it would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(y), static_cast<int>(m), static_cast<int>(d));
    return text;
}

int DailyPuzzleData::PuzzleIndex(const DateTime& date, const std::string&, int poolSize) {
    if (poolSize <= 0) return -1;
    const std::int64_t day = DayNumber(date);
    // The remainder of a negative day is negative, hence the second step: day -1 in a pool of 7
    // gives -1, then 6.
    return static_cast<int>(((day % poolSize) + poolSize) % poolSize);
}

DateTime DailyPuzzleData::Today() { return todaySource() ? todaySource()() : DateTime::Now(); }

void DailyPuzzleData::SetTodaySource(std::function<DateTime()> source) { todaySource() = std::move(source); }

bool DailyPuzzleData::CanReward(const std::string& languageId, const DateTime& date) const {
    return DayNumber(date) > Get(languageId).lastRewardedDay;
}

DailyPuzzleData::Record DailyPuzzleData::Get(const std::string& languageId) const {
    // Looked up with find so that asking about an unknown language adds no record.
    auto it = records_.find(languageId);
    return it == records_.end() ? Record{} : it->second;
}

std::int32_t DailyPuzzleData::CurrentStreak(const std::string& languageId, const DateTime& date) const {
    const Record r = Get(languageId);
    // With day 100 rewarded last, the streak still shows on day 101 and reads 0 from day 102.
    return DayNumber(date) - r.lastRewardedDay <= 1 ? r.streak : 0;
}

DailyPuzzleData::Result DailyPuzzleData::Solve(const std::string& languageId, const DateTime& date, std::int32_t score) {
    return SolveDay(languageId, DayNumber(date), score);
}

DailyPuzzleData::Result DailyPuzzleData::SolveDay(const std::string& languageId, std::int64_t day, std::int32_t score) {
    Record& r = records_[languageId];
    // Raised before the early return below, so a replay of a rewarded day can still improve the
    // best score.
    r.bestScore = std::max(r.bestScore, score);
    if (day <= r.lastRewardedDay) return Result::AlreadyRewarded;
    // A streak read from a backup may sit at the top of its range: it stays there.
    const std::int32_t longer = r.streak < std::numeric_limits<std::int32_t>::max() ? r.streak + 1 : r.streak;
    // With day 100 last and a streak of 4, day 101 gives 5 and day 103 gives 1. Testing for 0
    // keeps "never rewarded" from passing as the day before day 1.
    r.streak = r.lastRewardedDay != 0 && day == r.lastRewardedDay + 1 ? longer : 1;
    r.lastRewardedDay = day;
    return Result::Rewarded;
}

void DailyPuzzleData::Reconcile(const DailyPuzzleData& other) {
    for (const auto& [id, theirs] : other.records_) {
        Record& mine = records_[id];
        // Computed before the assignment below can overwrite mine. A streak of 3 at day 100 with
        // best 50, merged with a streak of 1 at day 102 with best 40, gives streak 1, day 102,
        // best 50.
        const std::int32_t best = std::max(mine.bestScore, theirs.bestScore);
        if (theirs.lastRewardedDay > mine.lastRewardedDay ||
            (theirs.lastRewardedDay == mine.lastRewardedDay && theirs.streak > mine.streak))
            mine = theirs;
        mine.bestScore = best;
    }
}

std::string DailyPuzzleData::FilePath() {
    return engine::Files::join(engine::Files::join(engine::Files::persistentDataDir(), "GameData"), kFileName);
}

std::string DailyPuzzleData::LevelFilePath(const std::string& languageId) {
    // Language ids are the game's own two letters, never text from a file.
    return engine::Files::join(engine::Files::join(engine::Files::persistentDataDir(), "GameData"),
                               "daily_level_" + languageId + ".json");
}

bool DailyPuzzleData::SaveLevel(const std::string& languageId, std::int64_t dayNumber, std::int32_t levelId,
                                const std::string& levelRecordText) {
    nlohmann::ordered_json j = {{"day", dayNumber}, {"levelId", levelId}, {"level", levelRecordText}};
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw.
    return engine::Files::writeTextQueued(LevelFilePath(languageId), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::optional<std::string> DailyPuzzleData::LoadLevel(const std::string& languageId, std::int64_t dayNumber, std::int32_t levelId) {
    std::string text;
    if (engine::Files::readText(LevelFilePath(languageId), text) != engine::ReadStatus::Ok) return std::nullopt;
    // With exceptions off, bad text parses to a discarded value, which the object test then
    // rejects.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto day = j.find("day"), id = j.find("levelId"), level = j.find("level");
    // Types are tested before get reads the values. The level id is compared in 64 bits, so a
    // large stored number cannot be cut down to a matching one.
    if (day == j.end() || id == j.end() || level == j.end() || !day->is_number_integer() || !id->is_number_integer() ||
        !level->is_string() || day->get<std::int64_t>() != dayNumber || id->get<std::int64_t>() != levelId)
        return std::nullopt;
    return level->get<std::string>();
}

void DailyPuzzleData::RemoveLevel(const std::string& languageId) { engine::Files::remove(LevelFilePath(languageId)); }

std::string DailyPuzzleData::EncodeData() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [id, r] : records_)
        j[id] = {{"streak", r.streak}, {"bestScore", r.bestScore}, {"lastRewardedDay", r.lastRewardedDay}};
    return j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

DailyPuzzleData DailyPuzzleData::DecodeData(const std::string& text) {
    DailyPuzzleData out;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return out;
    for (const auto& item : j.items()) {
        // Named, not a structured binding: clang 14 (the fuzz build) cannot capture a binding.
        const std::string& id = item.key();
        const nlohmann::json& v = item.value();
        if (!v.is_object()) continue;
        Record r;
        // A field that is missing or not an integer keeps its default, so one bad field doesn't
        // cost the record its others.
        const auto field = [&v](const char* name, auto& into) {
            auto it = v.find(name);
            if (it != v.end() && it->is_number_integer()) into = it->get<std::remove_reference_t<decltype(into)>>();
        };
        field("streak", r.streak);
        field("bestScore", r.bestScore);
        field("lastRewardedDay", r.lastRewardedDay);
        r.streak = std::max(r.streak, 0);
        r.bestScore = std::max(r.bestScore, 0);
        // No day before 1970 was ever rewarded; a negative one would also overflow the
        // distance to today.
        r.lastRewardedDay = std::max<std::int64_t>(r.lastRewardedDay, 0);
        out.records_[id] = r;
    }
    return out;
}

DailyPuzzleData DailyPuzzleData::Load() {
    std::string text;
    const engine::ReadStatus status = engine::Files::readText(FilePath(), text);
    if (status == engine::ReadStatus::Absent) return {};
    // The file exists but could not be read, so this empty record is barred from saving; otherwise
    // the next Save would replace contents nobody has seen. An absent file, handled above, stays
    // writable.
    if (status != engine::ReadStatus::Ok) {
        DailyPuzzleData out;
        out.writable_ = false;
        return out;
    }
    // This parse serves only the log line; DecodeData turns damaged text into an empty record by
    // itself.
    if (!nlohmann::json::accept(text)) engine::Log::error("DailyPuzzleData: " + FilePath() + " is damaged; starting anew");
    return DecodeData(text);
}

bool DailyPuzzleData::Save() const {
    if (!writable_) return false;
    return engine::Files::writeTextQueued(FilePath(), EncodeData());
}

} // namespace game
