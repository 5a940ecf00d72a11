/*
 * Turns locale names into SystemLanguage values and converts those to and from the short ids of
 * the game's content. Device queries start at deviceLocaleName(), which prefers the override to
 * the environment, and languagePart() cuts the name down to its language code. Two separate tables
 * follow: kIso recognises many languages, while kIds covers just the eleven with an id of their
 * own. So a Polish device is reported as Polish, yet its id is "en".
 */
#include "core/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace game {
namespace {
struct IdEntry {
    SystemLanguage language;
    const char* id;
};
// Searched in both directions, so a language and an id should each appear once; with a duplicate
// the first row would win.
constexpr IdEntry kIds[] = {
    {SystemLanguage::Dutch, "nl"},      {SystemLanguage::English, "en"}, {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},     {SystemLanguage::Italian, "it"}, {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},     {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"},
    {SystemLanguage::Spanish, "es"},    {SystemLanguage::Turkish, "tr"},
};

struct IsoEntry {
    const char* code;
    SystemLanguage language;
};
// ISO 639-1 codes of the platform's languages (with the old codes some systems still report).
constexpr IsoEntry kIso[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// The static is built on first use, and the returned reference is what SetDeviceCultureOverride()
// assigns through.
std::string& cultureOverride() {
    static std::string s;
    return s;
}

std::string deviceLocaleName() {
    if (!cultureOverride().empty()) return cultureOverride();
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An unset or empty variable passes the turn to the next one. A value of "C" does not: it
        // is returned and later becomes an empty language, even if LANG names a real one.
        if (!v || !*v) continue;
        std::string s(v);
        // LANGUAGE is a priority list ("ru:en"): its first entry counts.
        if (auto colon = s.find(':'); colon != std::string::npos) s.resize(colon);
        // Empty here means the value began with a colon, as in ":en"; the next variable is tried.
        if (!s.empty()) return s;
    }
    return {};
}

// The language part of a locale name: letters up to '_', '-', '.' or '@', lower case.
std::string languagePart(std::string_view localeName) {
    std::string out;
    for (char c : localeName) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" has been cut and lowered to "c" by now; it and "posix" name no language.
    if (out == "c" || out == "posix") return {};
    return out;
}

} // namespace

std::string DeviceCultureTwoLetterIsoName() {
    std::string lang = languagePart(deviceLocaleName());
    return lang;
}

void SetDeviceCultureOverride(std::string localeName) { cultureOverride() = std::move(localeName); }

SystemLanguage SystemLanguageForLocaleName(std::string_view localeName) {
    std::string lang = languagePart(localeName);
    if (lang == "zh") {
        // languagePart() drops the script and region, so they are read again from the full name:
        // "zh_TW" leaves "_tw", "zh-Hans" leaves "-hans".
        std::string rest(localeName.substr(std::min<std::size_t>(2, localeName.size())));
        for (auto& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
            rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos || rest.find("cn") != std::string::npos ||
            rest.find("sg") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        // Neither a script nor a listed region was found, as with plain "zh".
        return SystemLanguage::Chinese;
    }
    for (auto& e : kIso)
        if (lang == e.code) return e.language;
    // An empty code matches no row either, so the "C" locale ends up here.
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() { return SystemLanguageForLocaleName(deviceLocaleName()); }

std::string LanguageIdStringForType(SystemLanguage language) {
    for (auto& e : kIds)
        if (e.language == language) return e.id;
    return "en";
}

// The match is exact and case-sensitive: "ru" is Russian, "RU" falls through to English.
SystemLanguage LanguageForIdString(std::string_view idString) {
    for (auto& e : kIds)
        if (idString == e.id) return e.language;
    return SystemLanguage::English;
}

} // namespace game
