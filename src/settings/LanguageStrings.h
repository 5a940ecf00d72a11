#pragma once
#include "core/SystemLanguage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// The language choice and the loaded strings that the game's localization manager and the
// shared library's one have in common: the offered languages, the current one and the stored
// choice, the switch, and the key lookups. Each manager loads its strings its own way.
class LanguageStrings {
public:
    using Callback = std::function<void(bool)>;
    // Key -> text; a member whose value is not a text holds nothing.
    using Dictionary = std::unordered_map<std::string, std::optional<std::string>>;
    enum class StringsFile { Valid, NotValid, NotObject, Missing, Unreadable };

    static constexpr SystemLanguage c_defaultLanguage = SystemLanguage::English;
    static constexpr const char* kStringsAreValidKey = "kStringsAreValid";

    // Configuration.
    std::string _baseStringsFileName = "_strings";
    std::string _localizationFolderName = "Res/locData";
    // In the order the language popup lists them.
    std::vector<SystemLanguage> _supportedLanguages{SystemLanguage::English, SystemLanguage::Spanish,
                                                    SystemLanguage::Russian, SystemLanguage::Turkish};
    SystemLanguage _debugLanguage = SystemLanguage::English;
    bool _useDebugLanguage = false;

    // `callback` may be empty. A load already running drops the request (its callback is never
    // called).
    void SwitchLanguage(SystemLanguage language, Callback callback);
    void LoadStringsForLanguage(SystemLanguage language, Callback callback);
    // Starts loading the language's strings file; `callback(false)` at once for an empty id.
    void LoadStringsForLanguageId(const std::string& languageId, Callback callback);
    // Stores the language's id under this manager's key when it is not the stored one.
    void SetSavedLanguage(SystemLanguage language);

    // The text of `key`; the key itself when there are no strings or no such key; "" when the
    // key holds something other than a text.
    std::string GetLocalizedValue(const std::string& key) const;
    // The text of `key` with its plural part for `qty`: the first "[...]" of the text is itself
    // a key whose text holds the forms separated by "-"; "%d" becomes the number.
    std::string GetLocalizedStringWithQtyEnding(const std::string& originalStringKey, std::int64_t qty) const;

    bool LanguageIsSupported(SystemLanguage language) const;
    // The text of "kStringsAreValid" is exactly "1".
    bool StringsAreValid() const;
    std::string LanguageIdForCurrentLocale() const { return LanguageIdStringForType(_currentLanguage); }
    static std::string LanguageIdStringForType(SystemLanguage language) { return game::LanguageIdStringForType(language); }
    static SystemLanguage LanguageForIdString(const std::string& idString) { return game::LanguageForIdString(idString); }

    SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    const std::vector<SystemLanguage>& SupportedLanguages() const { return _supportedLanguages; }
    bool StringsLoaded() const { return _stringsLoaded; }

    // A strings file's text: `out` gets the decoded object whenever the text is one, valid or not.
    static StringsFile DecodeStrings(const std::string& text, std::optional<Dictionary>& out);

protected:
    explicit LanguageStrings(const char* savedLanguageKey) : savedLanguageKey_(savedLanguageKey) {}
    virtual ~LanguageStrings() = default;

    // The manager's own load of a strings file (with the running mark set); it clears the mark
    // and answers `callback` (may be empty) when the load is over.
    virtual void StartLoadingStrings(const std::string& languageId, Callback callback) = 0;

    // The saved language, when there is one and it is offered: one without strings here would
    // keep the start waiting for ever. `reportIgnored` hears of a saved id that is ignored.
    std::optional<SystemLanguage> SavedLanguageIfOffered(const std::function<void(const std::string&)>& reportIgnored) const;

    // Absent when no file, or a file that is not a JSON object, is loaded.
    std::optional<Dictionary> _localizationDictionary;
    // Before the first switch; the first pick then differs from it, so it is stored.
    SystemLanguage _currentLanguage = SystemLanguage::Unknown;
    bool _stringsLoaded = false;
    bool _isLoadingStrings = false;
    std::string _savedLanguageId;

private:
    const char* savedLanguageKey_;
};

} // namespace game
