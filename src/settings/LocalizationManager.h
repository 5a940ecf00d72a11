#pragma once
#include "core/SingletonComponent.h"
#include "core/SystemLanguage.h"
#include "settings/LanguageStrings.h"

#include <optional>
#include <set>
#include <string>

namespace game {

// Picks the language at the first start, remembers the player's choice, loads the language's
// strings file ("Res/locData/<id>_strings" in the packaged data folder, one JSON object of
// key -> text) and answers key lookups. Lives for the whole run; initialised first at startup.
//
// A strings file counts only when its "kStringsAreValid" is "1". When the chosen language's file
// is missing, unreadable or not valid, start-up does not wait on it: the strings of another
// offered language stand in, else the keys themselves, with one line, and the game plays on.
class LocalizationManager : public SingletonComponent<LocalizationManager>, public LanguageStrings {
public:
    static constexpr const char* k_savedLanguage = "QPZ_savedLanguage";

    LocalizationManager() : LanguageStrings(k_savedLanguage) {}

    // Ends when the strings of the chosen language are loaded and valid, or, when they cannot
    // be, once the fallback strings (another language's, or none) are in place.
    engine::Routine Initialize() override;
    bool IsInitialized() override { return _stringsLoaded && (StringsAreValid() || _fallbackStrings); }
    // The strings shown are not the chosen language's own.
    bool ShowsFallbackStrings() const { return _fallbackStrings; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }

    void AutopickLanguage(Callback callback);

    // Path of a language's strings file in the packaged data folder.
    std::string StringsFilePath(const std::string& languageId) const;

    // A manager object ready for the startup sequence's templates.
    static engine::Node& CreateObject(engine::Node& parent);

protected:
    void OnSingletonCreated() override;
    void StartLoadingStrings(const std::string& languageId, Callback callback) override;

private:
    static StringsFile ReadStringsFile(const std::string& path, std::optional<Dictionary>& out);
    void FallBackStrings();
    engine::Routine LoadStringsRoutine(std::string path, Callback callback);
    void reportOnce(const std::string& path, const std::string& line);

    bool _fallbackStrings = false;
    // Files already reported: Initialize retries every frame, the log says it once.
    std::set<std::string> reported_;
};

} // namespace game
