#pragma once
#include "core/SystemLanguage.h"

#include <string>
#include <string_view>

namespace game {

// Upper case of typed letters by the rules of a content language: the letter sets are upper
// case, and Turkish pairs i with İ and ı with I. Covers the Latin letters (with the accented
// and extended ones of Spanish and Turkish) and Cyrillic; anything else is returned unchanged.
class LetterCase {
public:
    // One character (one code point, UTF-8) to its upper case.
    static std::string ToUpper(std::string_view character, SystemLanguage language);
    // Every character of a UTF-8 text.
    static std::string ToUpperText(std::string_view text, SystemLanguage language);
    // The letter tile a typed character stands for: folded the way the content's words are
    // (Spanish accents and diaeresis dropped, ñ kept; Russian ё as е; the Turkish circumflex
    // dropped), then upper case by the language's rules. A typed ó finds the tile O.
    static std::string ToTileLetter(std::string_view character, SystemLanguage language);
};

} // namespace game
