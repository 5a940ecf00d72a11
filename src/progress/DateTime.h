#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A calendar date and time of day, local time, to the second: what the stored preferences
// keep for dates (daily counters, review prompts).
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    static DateTime Now();
    // "MM/dd/yyyy HH:mm:ss", the invariant general form.
    std::string ToInvariantString() const;
    // Reads the invariant form back; a date alone ("MM/dd/yyyy") is midnight. Nothing when the
    // text is not a valid date.
    static std::optional<DateTime> ParseInvariant(std::string_view text);
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // Days from `from` to `to`, with the fraction of a day (negative when `to` is earlier).
    static double DaysBetween(const DateTime& from, const DateTime& to);
    auto operator<=>(const DateTime&) const = default;
};

} // namespace game
