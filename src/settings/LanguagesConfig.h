#pragma once
#include "core/SystemLanguage.h"

#include <string>
#include <vector>

namespace game {

// One language of the language choice: its flag picture (a sprite address) and its name as
// shown, in that language.
struct LanguageConfig {
    SystemLanguage _systemLanguage = SystemLanguage::English;
    std::string _icon;
    std::string _label;

    const std::string& Image() const { return _icon; }
    const std::string& Label() const { return _label; }
};

// The flags and names of the languages the player can choose.
class LanguagesConfig {
public:
    std::vector<LanguageConfig> _languageConfigs;

    // English, Spanish, Russian and Turkish with the flags "flag_<id>".
    static LanguagesConfig Default();

    // The first entry for the language; null when there is none (valid while this lives).
    const LanguageConfig* GetLanguageObject(SystemLanguage systemLanguage) const;
    // "" when the language has no entry.
    std::string GetLanguageImage(SystemLanguage systemLanguage) const;
    // The member name ("German") when the language has no entry.
    std::string GetLanguageLabel(SystemLanguage systemLanguage) const;
};

} // namespace game
