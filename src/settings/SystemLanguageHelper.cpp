/*
 * Turns the device culture's two-letter code into one of a few languages by a table search, and
 * tells whether that language belongs to the group treated as Russian. Nothing is cached, so each
 * query reads the culture and logs again.
 */
#include "settings/SystemLanguageHelper.h"

#include "core/SystemLanguage.h"
#include "engine/core/Log.h"

#include <string>

namespace game {

SystemLanguageHelper::SystemLanguage SystemLanguageHelper::GetSystemLanguage() {
    const std::string twoISOsymbols = DeviceCultureTwoLetterIsoName();
    engine::Log::message("GetSystemLanguage twoISOsymbols " + twoISOsymbols);
    // The size is in bytes, so an empty or three-letter code is logged and ends as Unknown.
    if (twoISOsymbols.size() != 2) {
        engine::Log::message("Неверное количество символов ISO для определения языка по 2 символам");
        return SystemLanguage::Unknown;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kCodes[] = {
        {"ab", SystemLanguage::Abkhazian}, {"az", SystemLanguage::Azerbaijani}, {"ka", SystemLanguage::Georgian},
        {"hy", SystemLanguage::Armenian},  {"kk", SystemLanguage::Kazakh},      {"ky", SystemLanguage::Kirghiz},
        {"tg", SystemLanguage::Tajik},     {"uk", SystemLanguage::Ukrainian},   {"be", SystemLanguage::Belarussian},
    };
    for (auto& e : kCodes)
        if (twoISOsymbols == e.code) return e.language;
    // Reached for every two-letter code outside the table, "ru" and "en" alike, so Unknown does
    // not tell them apart.
    engine::Log::message("current language is ru or cant convert to ru");
    return SystemLanguage::Unknown;
}

bool SystemLanguageHelper::CurrentOperationSystemLocaleExistInLanguagesListForConvertToRussianSystemLanguage() {
    SystemLanguage l = GetSystemLanguage();
    return l == SystemLanguage::Kazakh || l == SystemLanguage::Ukrainian || l == SystemLanguage::Belarussian;
}

} // namespace game
