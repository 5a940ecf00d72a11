/*
 * Changes a single UTF-8 character to upper case by decoding it to a code point, mapping the
 * number and encoding it again. The tile form folds accents first and then uses the same mapping,
 * while whole texts are split and mapped one character at a time. Input that does not decode as
 * one code point of one to three bytes comes back byte for byte.
 */
#include "play/LetterCase.h"

#include "content/Utf8Text.h"

#include <cstdint>

namespace game {
namespace {

// Decodes one well-formed code point; anything else reads as "none".
bool decode(std::string_view s, char32_t& cp) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    if (s.size() == 1 && b[0] < 0x80) {
        cp = b[0];
        return true;
    }
    // é is C3 A9: 3 << 6 plus 0x29 gives 0xE9. The range check in the return refuses overlong
    // forms such as C1 81, which would yield 0x41.
    if (s.size() == 2 && (b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80) {
        cp = static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
        return cp >= 0x80;
    }
    if (s.size() == 3 && (b[0] & 0xF0) == 0xE0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80) {
        cp = static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        return cp >= 0x800;
    }
    return false;
}

// Three bytes are enough, since decode yields nothing above 0xFFFF and no mapping leads beyond it.
std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

char32_t upper(char32_t c, SystemLanguage language) {
    // Must come before the a to z range, which would turn i into a dotless I.
    if (language == SystemLanguage::Turkish) {
        if (c == U'i') return U'\u0130';  // İ
        if (c == U'\u0131') return U'I';  // ı
    }
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, not a letter; subtracting 0x20 would make it the multiplication
    // sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ
    if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};      // pairs: upper even
    // Here the capitals are the odd numbers: ł 0x142 becomes 0x141, while 0x141 stays.
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    // These letters lie 0x50 above their capitals, not 0x20: ё 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ (ё)
    return c;
}

// What the letter row cannot show, folded as the content's words are.
char32_t fold(char32_t c, SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Spanish:
        switch (c) {
        case U'á': return U'a';
        case U'é': return U'e';
        case U'í': return U'i';
        case U'ó': return U'o';
        case U'ú': case U'ü': return U'u';
        case U'Á': return U'A';
        case U'É': return U'E';
        case U'Í': return U'I';
        case U'Ó': return U'O';
        case U'Ú': case U'Ü': return U'U';
        default: return c;
        }
    case SystemLanguage::Russian:
        if (c == U'ё') return U'е';
        if (c == U'Ё') return U'Е';
        return c;
    case SystemLanguage::Turkish:
        switch (c) {
        case U'â': return U'a';
        case U'î': return U'i';
        case U'û': return U'u';
        case U'Â': return U'A';
        case U'Î': return U'\u0130';  // İ: a dotted capital, as î is a dotted i
        case U'Û': return U'U';
        default: return c;
        }
    default: return c;
    }
}

} // namespace

std::string LetterCase::ToTileLetter(std::string_view character, SystemLanguage language) {
    char32_t cp = 0;
    if (!decode(character, cp)) return std::string(character);
    // Folding goes first so that Turkish î becomes i and then İ, and Spanish ó becomes o and then
    // O.
    return encode(upper(fold(cp, language), language));
}

std::string LetterCase::ToUpper(std::string_view character, SystemLanguage language) {
    char32_t cp = 0;
    if (!decode(character, cp)) return std::string(character);
    return encode(upper(cp, language));
}

std::string LetterCase::ToUpperText(std::string_view text, SystemLanguage language) {
    std::string out;
    for (const std::string& c : Utf8Text::SplitCharacters(text)) out += ToUpper(c, language);
    return out;
}

} // namespace game
