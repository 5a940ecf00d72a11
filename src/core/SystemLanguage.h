#pragma once
#include "core/EnumNames.h"

#include <string>
#include <string_view>

namespace game {

// The platform's language enumeration; level files name a language by its member name.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42
};

template <>
struct EnumInfo<SystemLanguage> {
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 43> members{{
        {"Afrikaans", SystemLanguage::Afrikaans},
        {"Arabic", SystemLanguage::Arabic},
        {"Basque", SystemLanguage::Basque},
        {"Belarusian", SystemLanguage::Belarusian},
        {"Bulgarian", SystemLanguage::Bulgarian},
        {"Catalan", SystemLanguage::Catalan},
        {"Chinese", SystemLanguage::Chinese},
        {"Czech", SystemLanguage::Czech},
        {"Danish", SystemLanguage::Danish},
        {"Dutch", SystemLanguage::Dutch},
        {"English", SystemLanguage::English},
        {"Estonian", SystemLanguage::Estonian},
        {"Faroese", SystemLanguage::Faroese},
        {"Finnish", SystemLanguage::Finnish},
        {"French", SystemLanguage::French},
        {"German", SystemLanguage::German},
        {"Greek", SystemLanguage::Greek},
        {"Hebrew", SystemLanguage::Hebrew},
        {"Hungarian", SystemLanguage::Hungarian},
        {"Icelandic", SystemLanguage::Icelandic},
        {"Indonesian", SystemLanguage::Indonesian},
        {"Italian", SystemLanguage::Italian},
        {"Japanese", SystemLanguage::Japanese},
        {"Korean", SystemLanguage::Korean},
        {"Latvian", SystemLanguage::Latvian},
        {"Lithuanian", SystemLanguage::Lithuanian},
        {"Norwegian", SystemLanguage::Norwegian},
        {"Polish", SystemLanguage::Polish},
        {"Portuguese", SystemLanguage::Portuguese},
        {"Romanian", SystemLanguage::Romanian},
        {"Russian", SystemLanguage::Russian},
        {"SerboCroatian", SystemLanguage::SerboCroatian},
        {"Slovak", SystemLanguage::Slovak},
        {"Slovenian", SystemLanguage::Slovenian},
        {"Spanish", SystemLanguage::Spanish},
        {"Swedish", SystemLanguage::Swedish},
        {"Thai", SystemLanguage::Thai},
        {"Turkish", SystemLanguage::Turkish},
        {"Ukrainian", SystemLanguage::Ukrainian},
        {"Vietnamese", SystemLanguage::Vietnamese},
        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional},
        {"Unknown", SystemLanguage::Unknown}
    }};
};

// Two-letter ids that select content, configuration, catalogue and word database. Languages
// without an id of their own use English's.
std::string LanguageIdStringForType(SystemLanguage language);
// Each id back to its language; any other text is English.
SystemLanguage LanguageForIdString(std::string_view idString);

// The device's current culture as a two-letter ISO 639-1 code ("ru"), lower case; empty when
// the device names none (the "C" locale). On the desktop it comes from LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG, in that order; SetDeviceCultureOverride() replaces it (tests, and a
// desktop run that simulates a device).
std::string DeviceCultureTwoLetterIsoName();
// A locale name as the device gives it ("pt_BR.UTF-8", "zh-Hant"); empty restores the device's own.
void SetDeviceCultureOverride(std::string localeName);
// The platform's language of a locale name ("ru_RU.UTF-8" -> Russian, "zh_TW" -> ChineseTraditional).
SystemLanguage SystemLanguageForLocaleName(std::string_view localeName);
// The device's language, as the platform reports it; Unknown when it has none.
SystemLanguage DeviceSystemLanguage();

} // namespace game
