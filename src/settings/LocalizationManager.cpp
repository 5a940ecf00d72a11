#include "settings/LocalizationManager.h"

#include "content/GameDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "settings/LegacyDataSource.h"
#include "settings/SystemLanguageHelper.h"


namespace game {

engine::Node& LocalizationManager::CreateObject(engine::Node& parent) {
    engine::Node& n = parent.addChild("LocalizationManager");
    n.addComponent<LocalizationManager>();
    return n;
}

void LocalizationManager::OnSingletonCreated() {
    // The content follows the language chosen here. Installed here and nowhere else, since this
    // is reached wherever a localization manager is made: in the game (the startup's templates)
    // and in tests that put in their own startup services. Without a manager the content is
    // English, GameDataManager's default and this source's answer alike.
    GameDataManager::SetCurrentLanguageSource([] {
        // The manager is looked up at each call, so the installed source holds no pointer to this
        // object.
        LocalizationManager* m = Instance();
        return m ? m->CurrentLanguage() : c_defaultLanguage;
    });
}

std::string LocalizationManager::StringsFilePath(const std::string& languageId) const {
    return engine::Files::join(engine::Files::packagedDataDir(),
                               _localizationFolderName + "/" + languageId + _baseStringsFileName);
}

engine::Routine LocalizationManager::Initialize() {
    engine::Log::message("LocalizationManager Initialize");
    _savedLanguageId = engine::Prefs::getString(k_savedLanguage, "");
    // One try of the chosen language (after a load already running), then the fallback: the
    // start never waits on a strings file that will not get better by waiting.
    auto loadDone = engine::until([this] { return !_isLoadingStrings; });
    co_await std::move(loadDone);
    if (!IsInitialized()) {
        AutopickLanguage(nullptr);
        auto autopickDone = engine::until([this] { return !_isLoadingStrings; });
        co_await std::move(autopickDone);
    }
    if (!IsInitialized()) FallBackStrings();
    engine::Routine wait = WaitForInitialized();
    co_await std::move(wait);
    engine::Log::message("LocalizationManager Initialized");
}

void LocalizationManager::FallBackStrings() {
    const std::string current = LanguageIdStringForType(_currentLanguage);
    _fallbackStrings = true;
    _stringsLoaded = true;
    for (SystemLanguage language : _supportedLanguages) {
        if (language == _currentLanguage) continue;
        const std::string id = LanguageIdStringForType(language);
        std::optional<Dictionary> strings;
        if (ReadStringsFile(StringsFilePath(id), strings) != StringsFile::Valid) continue;
        _localizationDictionary = std::move(strings);
        engine::Log::error("LocalizationManager: the strings of '" + current + "' cannot be used; those of '" + id +
                           "' are shown");
        return;
    }
    // What the broken file held (if it was an object at all) still answers its keys; every
    // other key shows as itself.
    engine::Log::error("LocalizationManager: no strings file can be used; keys are shown as they are");
}

LocalizationManager::StringsFile LocalizationManager::ReadStringsFile(const std::string& path,
                                                                      std::optional<Dictionary>& out) {
    out.reset();
    std::string text;
    switch (engine::Files::readText(path, text)) {
    case engine::ReadStatus::Absent: return StringsFile::Missing;
    case engine::ReadStatus::Unreadable: return StringsFile::Unreadable;
    case engine::ReadStatus::Ok: break;
    }
    return DecodeStrings(text, out);
}

void LocalizationManager::AutopickLanguage(Callback callback) {
    // Each rule overrides the ones before it.
    SystemLanguage language = DeviceSystemLanguage();
    if (!LanguageIsSupported(language)) language = c_defaultLanguage;
    if (SystemLanguageHelper::CurrentOperationSystemLocaleExistInLanguagesListForConvertToRussianSystemLanguage() ||
        LegacyDataSource::Exists())
        language = SystemLanguage::Russian;
    auto ignored = [this](const std::string& id) {
        reportOnce("saved:" + id, "LocalizationManager: saved language '" + id + "' is not offered; it is ignored");
    };
    if (auto saved = SavedLanguageIfOffered(ignored)) language = *saved;
    if (_useDebugLanguage) language = _debugLanguage;
    SwitchLanguage(language, std::move(callback));
}

void LocalizationManager::StartLoadingStrings(const std::string& languageId, Callback callback) {
    startRoutine(LoadStringsRoutine(StringsFilePath(languageId), std::move(callback)));
}

void LocalizationManager::reportOnce(const std::string& path, const std::string& line) {
    // insert reports whether the entry is new, so a repeated key logs nothing. The key need not be
    // a path: AutopickLanguage passes "saved:" plus the id.
    if (reported_.insert(path).second) engine::Log::error(line);
}

engine::Routine LocalizationManager::LoadStringsRoutine(std::string path, Callback callback) {
    // Like a resource request, the load completes in a later frame.
    co_await engine::nextFrame();
    std::optional<Dictionary> strings;
    const StringsFile state = ReadStringsFile(path, strings);
    _isLoadingStrings = false;
    switch (state) {
    case StringsFile::Missing:
    case StringsFile::Unreadable:
        _localizationDictionary.reset();
        reportOnce(path, state == StringsFile::Missing ? "LocalizationManager: no strings file " + path
                                                       : "Failed to load localized text file " + path);
        if (callback) callback(false);
        co_return;
    case StringsFile::NotObject:
        reportOnce(path, "LocalizationManager: strings file " + path + " is not a JSON object; keys are shown as they are");
        break;
    case StringsFile::NotValid:
        reportOnce(path, std::string("LocalizationManager: strings file ") + path + " lacks \"" + kStringsAreValidKey +
                             "\": \"1\"; it is not used as a valid language");
        break;
    case StringsFile::Valid: _fallbackStrings = false; break;
    }
    _localizationDictionary = std::move(strings);
    _stringsLoaded = true;
    // Only a valid file reports success. A file without "kStringsAreValid": "1" is loaded (its
    // keys still answer) but reported as a failed load: a caller told "true" would go on as if
    // the language had switched to a usable one.
    if (callback) callback(state == StringsFile::Valid);
}

} // namespace game
