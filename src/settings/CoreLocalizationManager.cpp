#include "settings/CoreLocalizationManager.h"

#include "engine/core/Prefs.h"

namespace game::corelib {

void LocalizationManager::start() { startRoutine(PickRoutine()); }

engine::Routine LocalizationManager::PickRoutine() {
    _savedLanguageId = engine::Prefs::getString(k_savedLanguage, "");
    // As often as it takes: a load that failed leaves the strings unloaded and the next frame
    // tries again.
    while (!_stringsLoaded) {
        if (!_isLoadingStrings) AutopickLanguage(nullptr);
        co_await engine::nextFrame();
    }
}

void LocalizationManager::AutopickLanguage(Callback callback) {
    // Each rule overrides the ones before it.
    SystemLanguage language = DeviceSystemLanguage();
    if (!LanguageIsSupported(language)) language = c_defaultLanguage;
    if (auto saved = SavedLanguageIfOffered(nullptr)) language = *saved;
    if (_useDebugLanguage) language = _debugLanguage;
    SwitchLanguage(language, std::move(callback));
}

std::string LocalizationManager::StringsAddress(const std::string& languageId) const {
    return _localizationFolderName + "/" + languageId + _baseStringsFileName + ".json";
}

void LocalizationManager::StartLoadingStrings(const std::string& languageId, Callback callback) {
    load_ = engine::Addressables::shared().loadText(StringsAddress(languageId));
    engine::WeakRef<LocalizationManager> self(this);
    load_.onCompleted([self, callback](const engine::AssetHandle<std::string>& done) {
        LocalizationManager* m = self.get();
        if (!m) return;
        m->_isLoadingStrings = false;
        std::shared_ptr<const std::string> text = done.result();
        if (!text) {
            m->_localizationDictionary.reset();
            m->load_.release();
            if (callback) callback(false);
            return;
        }
        std::optional<Dictionary> strings;
        const StringsFile state = DecodeStrings(*text, strings);
        m->load_.release();
        // Kept even when not valid (its keys still answer), like the game's manager; but a file
        // without "kStringsAreValid": "1" is reported as a failed load, never as a success: the
        // caller would otherwise go on as if the language had switched.
        m->_localizationDictionary = std::move(strings);
        m->_stringsLoaded = true;
        if (callback) callback(state == StringsFile::Valid);
    });
}

} // namespace game::corelib
