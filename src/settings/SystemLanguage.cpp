/*
 * Converts between language values and two-letter ids by searching one table in either direction,
 * with English as the fallback both ways.
 */
#include "settings/SystemLanguage.h"

namespace game {
namespace {
struct IdEntry {
    SystemLanguage language;
    const char* id;
};
constexpr IdEntry kIds[] = {
    {SystemLanguage::Dutch, "nl"},      {SystemLanguage::English, "en"}, {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},     {SystemLanguage::Italian, "it"}, {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},     {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"},
    {SystemLanguage::Spanish, "es"},    {SystemLanguage::Turkish, "tr"},
};
} // namespace

std::string LanguageIdStringForType(SystemLanguage language) {
    for (auto& e : kIds)
        if (e.language == language) return e.id;
    return "en";
}

SystemLanguage LanguageForIdString(std::string_view idString) {
    // The match is exact and case-sensitive, so "ru" gives Russian while "RU" or "ru-RU" falls
    // through to English.
    for (auto& e : kIds)
        if (idString == e.id) return e.language;
    return SystemLanguage::English;
}

} // namespace game
