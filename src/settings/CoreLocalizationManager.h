#pragma once
#include "core/CoreSingletonComponent.h"
#include "engine/render/Addressables.h"
#include "engine/routine/Routine.h"
#include "settings/LanguageStrings.h"

#include <string>

namespace game::corelib {

// The shared library's localization manager: the contract of the game's LocalizationManager,
// with its own stored language ("KVR_savedLanguage") and strings files loaded as addressable
// text assets ("Res/locData/<id>_strings.json", released once decoded). It picks its language
// by itself when its component starts (device language, then the saved one, then the debug
// one) and retries every frame until a file loads. The game's own code uses LocalizationManager.
class LocalizationManager : public CoreSingletonComponent<LocalizationManager>, public LanguageStrings {
public:
    static constexpr const char* k_savedLanguage = "KVR_savedLanguage";

    LocalizationManager() : LanguageStrings(k_savedLanguage) {}

    // Strings loaded and valid ("kStringsAreValid" is "1").
    bool IsReady() const { return _stringsLoaded && StringsAreValid(); }

    void AutopickLanguage(Callback callback);
    // The address of a language's strings file.
    std::string StringsAddress(const std::string& languageId) const;

protected:
    void start() override;
    void StartLoadingStrings(const std::string& languageId, Callback callback) override;

private:
    engine::Routine PickRoutine();

    engine::AssetHandle<std::string> load_;
};

} // namespace game::corelib
