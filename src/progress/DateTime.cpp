/*
 * Reads the local clock, converts dates to and from month-first text, and measures the distance
 * between two dates. Distances are differences of second counts built from the calendar fields
 * alone, so time zones and daylight saving play no part.
 */
#include "progress/DateTime.h"

#include <cstdio>
#include <ctime>

namespace game {
namespace {
// 1900 is not a leap year, 2000 is.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : d[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long daysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153u * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2u) / 5u + static_cast<unsigned>(d) - 1u;
    const unsigned doe = yoe * 365u + yoe / 4u - yoe / 100u + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long secondsOf(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}
} // namespace

double DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
    // From noon to 06:00 the next day is 64800 seconds, or 0.75.
    return static_cast<double>(secondsOf(to) - secondsOf(from)) / 86400.0;
}

DateTime DateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateTime::ToInvariantString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    std::string s(text);
    DateTime d;
    int used = 0;
    // %n stores the offset reached and is not counted in the result, so 3 means all numbers were
    // read. The blank before it skips spaces, leaving `used` at the time part.
    int n = std::sscanf(s.c_str(), " %d/%d/%d %n", &d.month, &d.day, &d.year, &used);
    if (n != 3) return std::nullopt;
    std::string rest = s.substr(static_cast<std::size_t>(used));
    if (!rest.empty()) {
        int used2 = 0;
        // Comparing used2 with the length refuses trailing text such as "10:20:30x".
        if (std::sscanf(rest.c_str(), "%d:%d:%d %n", &d.hour, &d.minute, &d.second, &used2) != 3 ||
            static_cast<std::size_t>(used2) != rest.size())
            return std::nullopt;
    }
    // The month's range is tested before daysIn, which uses it as a table index.
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month) ||
        d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
        return std::nullopt;
    return d;
}

} // namespace game
