#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The content's "character" is one letter cell: one Unicode code point of the UTF-8 text (every
// letter of the four languages is one code point). A byte that does not start a well-formed
// sequence counts as one character of its own, so bad text never splits into nothing or reads
// past its end.
class Utf8Text {
public:
    static std::vector<std::string> SplitCharacters(std::string_view text);
    static std::size_t CharacterCount(std::string_view text);
    // Byte length of the character that starts at `pos` (1 for a malformed byte).
    static std::size_t CharacterLength(std::string_view text, std::size_t pos);
};

} // namespace game
