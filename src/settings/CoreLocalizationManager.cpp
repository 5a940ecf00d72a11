#include "settings/CoreLocalizationManager.h"

#include "engine/core/Prefs.h"

#include <algorithm>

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
    // A saved language without strings here would keep the start retrying for ever.
    if (!_savedLanguageId.empty() && LanguageIsSupported(LanguageForIdString(_savedLanguageId)))
        language = LanguageForIdString(_savedLanguageId);
    if (_useDebugLanguage) language = _debugLanguage;
    SwitchLanguage(language, std::move(callback));
}

void LocalizationManager::SwitchLanguage(SystemLanguage language, Callback callback) {
    if (language != _currentLanguage) {
        _currentLanguage = language;
        SetSavedLanguage(language);
        LoadStringsForLanguage(language, std::move(callback));
    } else if (_stringsLoaded) {
        if (callback) callback(true);
    } else {
        LoadStringsForLanguage(language, std::move(callback));
    }
}

void LocalizationManager::SetSavedLanguage(SystemLanguage language) {
    const std::string id = LanguageIdStringForType(language);
    if (id == _savedLanguageId) return;
    _savedLanguageId = id;
    engine::Prefs::setString(k_savedLanguage, id);
    engine::Prefs::save();
}

void LocalizationManager::LoadStringsForLanguage(SystemLanguage language, Callback callback) {
    LoadStringsForLanguageId(LanguageIdStringForType(language), std::move(callback));
}

std::string LocalizationManager::StringsAddress(const std::string& languageId) const {
    return _localizationFolderName + "/" + languageId + _baseStringsFileName + ".json";
}

void LocalizationManager::LoadStringsForLanguageId(const std::string& languageId, Callback callback) {
    if (_isLoadingStrings) return;
    if (languageId.empty()) {
        if (callback) callback(false);
        return;
    }
    _isLoadingStrings = true;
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
        const auto state = game::LocalizationManager::DecodeStrings(*text, strings);
        m->load_.release();
        // Kept even when not valid (its keys still answer), like the game's manager; but a file
        // without "kStringsAreValid": "1" is reported as a failed load, never as a success: the
        // caller would otherwise go on as if the language had switched.
        m->_localizationDictionary = std::move(strings);
        m->_stringsLoaded = true;
        if (callback) callback(state == game::LocalizationManager::StringsFile::Valid);
    });
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    return game::LocalizationManager::ValueIn(_localizationDictionary, key);
}

std::string LocalizationManager::GetLocalizedStringWithQtyEnding(const std::string& originalStringKey,
                                                                 std::int64_t qty) const {
    return game::LocalizationManager::QtyEndingIn(_localizationDictionary, originalStringKey, qty);
}

bool LocalizationManager::LanguageIsSupported(SystemLanguage language) const {
    return std::find(_supportedLanguages.begin(), _supportedLanguages.end(), language) != _supportedLanguages.end();
}

bool LocalizationManager::StringsAreValid() const {
    return GetLocalizedValue(game::LocalizationManager::kStringsAreValidKey) == "1";
}

} // namespace game::corelib
