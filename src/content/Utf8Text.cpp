/*
 * Cuts UTF-8 text into code points; splitting and counting both step by CharacterLength, so they
 * agree on the number of characters.
 */
#include "content/Utf8Text.h"

namespace game {

// `pos` must lie inside the text; both loops below test that first.
std::size_t Utf8Text::CharacterLength(std::string_view text, std::size_t pos) {
    auto lead = static_cast<unsigned char>(text[pos]);
    // The top bits of the lead byte give the length: 0xD0 is 110 10000, so 2 bytes. A continuation
    // byte such as 0x80 gives 0.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || pos + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::vector<std::string> Utf8Text::SplitCharacters(std::string_view text) {
    std::vector<std::string> out;
    // Each character takes at least one byte, so this is an upper bound.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t n = CharacterLength(text, pos);
        out.emplace_back(text.substr(pos, n));
        pos += n;
    }
    return out;
}

std::size_t Utf8Text::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
    return count;
}

} // namespace game
