#pragma once
#include "core/SingletonComponent.h"
#include "core/SystemLanguage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// Picks the language at the first start, remembers the player's choice, loads the language's
// strings file ("Res/locData/<id>_strings" in the packaged data folder, one JSON object of
// key -> text) and answers key lookups. Lives for the whole run; initialised first at startup.
//
// A strings file counts only when its "kStringsAreValid" is "1". When the chosen language's file
// is missing, unreadable or not valid, start-up does not wait on it: the strings of another
// offered language stand in, else the keys themselves, with one line, and the game plays on.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
public:
    using Callback = std::function<void(bool)>;

    static constexpr SystemLanguage c_defaultLanguage = SystemLanguage::English;
    static constexpr const char* k_savedLanguage = "QPZ_savedLanguage";
    static constexpr const char* kStringsAreValidKey = "kStringsAreValid";

    // Configuration.
    std::string _baseStringsFileName = "_strings";
    std::string _localizationFolderName = "Res/locData";
    // In the order the language popup lists them.
    std::vector<SystemLanguage> _supportedLanguages{SystemLanguage::English, SystemLanguage::Spanish,
                                                    SystemLanguage::Russian, SystemLanguage::Turkish};
    SystemLanguage _debugLanguage = SystemLanguage::English;
    bool _useDebugLanguage = false;

    // Ends when the strings of the chosen language are loaded and valid, or, when they cannot
    // be, once the fallback strings (another language's, or none) are in place.
    engine::Routine Initialize() override;
    bool IsInitialized() override { return _stringsLoaded && (StringsAreValid() || _fallbackStrings); }
    // The strings shown are not the chosen language's own.
    bool ShowsFallbackStrings() const { return _fallbackStrings; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }

    // `callback` may be empty. A load already running drops the request (its callback is never called).
    void SwitchLanguage(SystemLanguage language, Callback callback);
    void LoadStringsForLanguage(SystemLanguage language, Callback callback);
    void LoadStringsForLanguageId(const std::string& languageId, Callback callback);
    void AutopickLanguage(Callback callback);
    void SetSavedLanguage(SystemLanguage language);

    // The text of `key`; the key itself when there are no strings or no such key; "" when the
    // key holds something other than a text.
    std::string GetLocalizedValue(const std::string& key) const;
    // The text of `key` with its plural part for `qty`: the first "[...]" of the text is itself
    // a key whose text holds the forms separated by "-"; "%d" becomes the number.
    std::string GetLocalizedStringWithQtyEnding(const std::string& originalStringKey, std::int64_t qty) const;

    bool LanguageIsSupported(SystemLanguage language) const;
    bool StringsAreValid() const;
    std::string LanguageIdForCurrentLocale() const { return LanguageIdStringForType(_currentLanguage); }
    static std::string LanguageIdStringForType(SystemLanguage language);
    static SystemLanguage LanguageForIdString(const std::string& idString);

    SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    const std::vector<SystemLanguage>& SupportedLanguages() const { return _supportedLanguages; }
    bool StringsLoaded() const { return _stringsLoaded; }
    // Path of a language's strings file in the packaged data folder.
    std::string StringsFilePath(const std::string& languageId) const;

    // A manager object ready for the startup sequence's templates.
    static engine::Node& CreateObject(engine::Node& parent);

protected:
    void OnSingletonCreated() override;

public:
    using Dictionary = std::unordered_map<std::string, std::optional<std::string>>;
    enum class StringsFile { Valid, NotValid, NotObject, Missing, Unreadable };
    // A strings file's text: `out` gets the decoded object whenever the text is one, valid or not.
    static StringsFile DecodeStrings(const std::string& text, std::optional<Dictionary>& out);
    // The lookups of GetLocalizedValue and GetLocalizedStringWithQtyEnding over any strings.
    static std::string ValueIn(const std::optional<Dictionary>& strings, const std::string& key);
    static std::string QtyEndingIn(const std::optional<Dictionary>& strings, const std::string& originalStringKey,
                                   std::int64_t qty);

private:
    static StringsFile ReadStringsFile(const std::string& path, std::optional<Dictionary>& out);
    void FallBackStrings();
    engine::Routine LoadStringsRoutine(std::string path, Callback callback);
    void reportOnce(const std::string& path, const std::string& line);

    // Absent when no file, or a file that is not a JSON object, is loaded.
    std::optional<Dictionary> _localizationDictionary;
    // Before the first switch; the first pick then differs from it, so it is stored.
    SystemLanguage _currentLanguage = SystemLanguage::Unknown;
    bool _stringsLoaded = false;
    bool _isLoadingStrings = false;
    bool _fallbackStrings = false;
    std::string _savedLanguageId;
    // Files already reported: Initialize retries every frame, the log says it once.
    std::set<std::string> reported_;
};

} // namespace game
