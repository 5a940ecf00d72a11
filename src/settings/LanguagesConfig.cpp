/*
 * Fills and searches the list of languages the player can choose. The image and label lookups both
 * go through GetLanguageObject, and each has its own answer for a language without an entry.
 */
#include "settings/LanguagesConfig.h"

namespace game {

LanguagesConfig LanguagesConfig::Default() {
    LanguagesConfig c;
    c._languageConfigs = {
        {SystemLanguage::English, "flag_en", "English"},
        {SystemLanguage::Spanish, "flag_es", "Español"},
        {SystemLanguage::Russian, "flag_ru", "Русский"},
        {SystemLanguage::Turkish, "flag_tr", "Türkçe"},
    };
    return c;
}

// The pointer leads into the vector, so adding or removing entries can invalidate it even while
// the config lives.
const LanguageConfig* LanguagesConfig::GetLanguageObject(SystemLanguage systemLanguage) const {
    for (auto& c : _languageConfigs)
        if (c._systemLanguage == systemLanguage) return &c;
    return nullptr;
}

std::string LanguagesConfig::GetLanguageImage(SystemLanguage systemLanguage) const {
    const LanguageConfig* c = GetLanguageObject(systemLanguage);
    return c ? c->Image() : std::string();
}

std::string LanguagesConfig::GetLanguageLabel(SystemLanguage systemLanguage) const {
    const LanguageConfig* c = GetLanguageObject(systemLanguage);
    return c ? c->Label() : std::string(enumName(systemLanguage));
}

} // namespace game
