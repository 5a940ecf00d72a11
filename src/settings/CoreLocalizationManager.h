#pragma once
#include "core/CoreSingletonComponent.h"
#include "core/SystemLanguage.h"
#include "engine/render/Addressables.h"
#include "engine/routine/Routine.h"
#include "settings/LocalizationManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::corelib {

// The shared library's localization manager: the contract of the game's LocalizationManager,
// with its own stored language ("KVR_savedLanguage") and strings files loaded as addressable
// text assets ("Res/locData/<id>_strings.json", released once decoded). It picks its language
// by itself when its component starts (device language, then the saved one, then the debug
// one) and retries every frame until a file loads. The game's own code uses LocalizationManager.
class LocalizationManager : public CoreSingletonComponent<LocalizationManager> {
public:
    using Callback = std::function<void(bool)>;
    using Dictionary = game::LocalizationManager::Dictionary;

    static constexpr SystemLanguage c_defaultLanguage = SystemLanguage::English;
    static constexpr const char* k_savedLanguage = "KVR_savedLanguage";

    // Configuration.
    std::string _baseStringsFileName = "_strings";
    std::string _localizationFolderName = "Res/locData";
    std::vector<SystemLanguage> _supportedLanguages{SystemLanguage::English, SystemLanguage::Spanish,
                                                    SystemLanguage::Russian, SystemLanguage::Turkish};
    SystemLanguage _debugLanguage = SystemLanguage::English;
    bool _useDebugLanguage = false;

    // Strings loaded and valid ("kStringsAreValid" is "1").
    bool IsReady() const { return _stringsLoaded && StringsAreValid(); }

    // `callback` may be empty. A load already running drops the request (its callback is never
    // called).
    void SwitchLanguage(SystemLanguage language, Callback callback);
    void LoadStringsForLanguage(SystemLanguage language, Callback callback);
    void LoadStringsForLanguageId(const std::string& languageId, Callback callback);
    void AutopickLanguage(Callback callback);
    void SetSavedLanguage(SystemLanguage language);

    std::string GetLocalizedValue(const std::string& key) const;
    std::string GetLocalizedStringWithQtyEnding(const std::string& originalStringKey, std::int64_t qty) const;
    bool LanguageIsSupported(SystemLanguage language) const;
    bool StringsAreValid() const;
    std::string LanguageIdForCurrentLocale() const { return LanguageIdStringForType(_currentLanguage); }
    static std::string LanguageIdStringForType(SystemLanguage language) { return game::LanguageIdStringForType(language); }
    static SystemLanguage LanguageForIdString(const std::string& id) { return game::LanguageForIdString(id); }

    SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    const std::vector<SystemLanguage>& SupportedLanguages() const { return _supportedLanguages; }
    bool StringsLoaded() const { return _stringsLoaded; }
    // The address of a language's strings file.
    std::string StringsAddress(const std::string& languageId) const;

protected:
    void start() override;

private:
    engine::Routine PickRoutine();

    std::optional<Dictionary> _localizationDictionary;
    SystemLanguage _currentLanguage = SystemLanguage::Unknown;
    bool _stringsLoaded = false;
    bool _isLoadingStrings = false;
    std::string _savedLanguageId;
    engine::AssetHandle<std::string> load_;
};

} // namespace game::corelib
