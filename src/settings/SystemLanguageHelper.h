#pragma once

namespace game {

// Recognises device languages that the platform's enumeration lacks or that the game treats
// as Russian (its players in these countries mostly read Russian).
class SystemLanguageHelper {
public:
    enum class SystemLanguage {
        Unknown = 0,
        Abkhazian = 1,
        Azerbaijani = 2,
        Georgian = 3,
        Armenian = 4,
        Kazakh = 5,
        Kirghiz = 6,
        Tajik = 7,
        Ukrainian = 8,
        Belarussian = 9
    };

    // From the two-letter ISO name of the device's culture; Unknown for any other language.
    static SystemLanguage GetSystemLanguage();
    // Kazakh, Ukrainian or Belarussian.
    static bool CurrentOperationSystemLocaleExistInLanguagesListForConvertToRussianSystemLanguage();
};

} // namespace game
