/*
 * Stateless helpers for plural forms, integer lists, substrings, reversal and version comparison.
 * Numbers must match their whole piece of text; a version component that fails counts as 0, while
 * a list entry that fails is left out. The two splitters differ as well: one treats each separator
 * character as a break and drops empty pieces, the other looks for the whole separator and keeps
 * them.
 */
#include "settings/StringsHelper.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

// The views point into `text`, which must outlive them. The loop runs one step past the last
// character so that the final piece is added too.
std::vector<std::string_view> splitAtAnyOf(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            if (i > start) out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    // An empty separator would be found at `start` each time without moving forward, so the loop
    // would not end.
    if (separator.empty()) {
        out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t p = text.find(separator, start);
        if (p == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, p - start));
        start = p + separator.size();
    }
}

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Text such as "5b", an empty component or a number too large for long long gives 0.
long long componentValue(std::string_view part) {
    part = trim(part);
    long long v = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    return (ec == std::errc() && p == part.data() + part.size()) ? v : 0;
}

} // namespace

std::string StringsHelper::GetStringWithEndingForQty(std::int64_t qty, const std::vector<std::string>& stringsArray) {
    if (stringsArray.empty()) return {};
    const std::int64_t r = qty % 100;
    std::size_t index = 2;
    // The teens come first because their last digit would mislead: 11 and 112 take form 2, while
    // 21 takes form 0 and 23 takes form 1. A negative quantity has a remainder of zero or less and
    // takes form 2.
    if (r >= 11 && r <= 19) {
        index = 2;
    } else if (r % 10 == 1) {
        index = 0;
    } else if (r % 10 >= 2 && r % 10 <= 4) {
        index = 1;
    }
    // With fewer than three forms the last one stands in, so 5 with two forms gives the second.
    return stringsArray[std::min(index, stringsArray.size() - 1)];
}

std::string StringsHelper::GetStringWithEndingForQty(std::int64_t qty, std::string_view combinedString,
                                                     std::string_view separator) {
    std::vector<std::string> forms;
    // Empty pieces are dropped, so a form left blank between two separators shifts the later forms
    // down by one.
    for (auto part : splitAtAnyOf(combinedString, separator)) forms.emplace_back(part);
    return GetStringWithEndingForQty(qty, forms);
}

std::string StringsHelper::GetSubstringBetweenChars(std::string_view originalString, char firstChar, char secondChar,
                                                    bool includeSideChars) {
    std::size_t a = originalString.find(firstChar);
    std::size_t b = originalString.find(secondChar);
    // Both searches find the first occurrence in the whole string, so the same character given
    // twice yields an empty result. For "a(b)c" the result is "b", or "(b)" with the side
    // characters.
    if (a == std::string_view::npos || b == std::string_view::npos || a >= b) return {};
    if (includeSideChars) return std::string(originalString.substr(a, b - a + 1));
    return std::string(originalString.substr(a + 1, b - a - 1));
}

std::string StringsHelper::GetConcatenatedString(const std::vector<std::int32_t>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += std::to_string(parts[i]);
    }
    return out;
}

std::vector<std::int32_t> StringsHelper::GetIntListFromConcatenatedString(std::string_view concatenatedString,
                                                                          std::string_view separator) {
    std::vector<std::int32_t> out;
    for (auto part : splitAt(concatenatedString, separator)) {
        part = trim(part);
        // from_chars does not accept a leading plus sign, so one is removed first.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        std::int32_t v = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // Invalid or out-of-range entries are skipped, so "1,x,3" gives 1 and 3 and positions may
        // not match the input.
        if (!part.empty() && ec == std::errc() && p == part.data() + part.size()) out.push_back(v);
    }
    return out;
}

std::string StringsHelper::Reverse(std::string_view s) {
    // Whole UTF-8 sequences are moved, so the result stays valid UTF-8.
    std::string out;
    out.reserve(s.size());
    std::size_t end = s.size();
    // Each pass steps back over continuation bytes to a lead byte and copies that sequence.
    // Combining marks are sequences of their own, so they end up before their base letter.
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        out.append(s.substr(start, end - start));
        end = start;
    }
    return out;
}

bool StringsHelper::VersionIsGreaterOrEqual(std::string_view versionString1, std::string_view versionString2) {
    auto a = splitAt(versionString1, ".");
    auto b = splitAt(versionString2, ".");
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Components compare as numbers and missing ones count as 0: "1.10" is greater than "1.9",
        // and "1.2" equals "1.2.0".
        long long x = i < a.size() ? componentValue(a[i]) : 0;
        long long y = i < b.size() ? componentValue(b[i]) : 0;
        if (x != y) return x > y;
    }
    return true;
}

} // namespace game
