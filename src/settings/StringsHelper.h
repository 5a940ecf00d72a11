#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text utilities. Texts are UTF-8; separators and bracket characters are ASCII.
class StringsHelper {
public:
    // The Russian plural rule: with r = qty % 100 (sign kept), form 2 for 11..19, else form 0
    // when r % 10 is 1, form 1 when it is 2..4, else form 2. Fewer forms than the index needs:
    // the last form; no forms: "".
    static std::string GetStringWithEndingForQty(std::int64_t qty, const std::vector<std::string>& stringsArray);
    // The same with the forms in one text, split at any character of `separator`, empty parts dropped.
    static std::string GetStringWithEndingForQty(std::int64_t qty, std::string_view combinedString,
                                                 std::string_view separator);
    // The text between the first `firstChar` and the first `secondChar` (with the two characters
    // when `includeSideChars`); "" when either is missing or the first does not come first.
    static std::string GetSubstringBetweenChars(std::string_view originalString, char firstChar, char secondChar,
                                                bool includeSideChars);
    static std::string GetConcatenatedString(const std::vector<std::int32_t>& parts, std::string_view separator);
    // The parts (split at `separator`) that read as 32-bit integers, in order; others skipped.
    static std::vector<std::int32_t> GetIntListFromConcatenatedString(std::string_view concatenatedString,
                                                                      std::string_view separator);
    // Characters (code points) in reverse order.
    static std::string Reverse(std::string_view s);
    // Dotted version numbers compared component by component; a missing component is 0 and a
    // component that is not a number counts as 0.
    static bool VersionIsGreaterOrEqual(std::string_view versionString1, std::string_view versionString2);
};

} // namespace game
