#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text of a saved game as a URI data string: every byte of its UTF-8 form outside
// A-Z a-z 0-9 - . _ ~ written as '%' and two upper-case hexadecimal digits.
class UriDataString {
public:
    static std::string Escape(std::string_view text);
    // Nothing when a '%' is not followed by two hexadecimal digits.
    static std::optional<std::string> Unescape(std::string_view escaped);
};

} // namespace game
