#include "settings/LocalizationManager.h"

#include "content/GameDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "settings/LegacyDataSource.h"
#include "settings/StringsHelper.h"
#include "settings/SystemLanguageHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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
        LocalizationManager* m = Instance();
        return m ? m->CurrentLanguage() : c_defaultLanguage;
    });
}

std::string LocalizationManager::LanguageIdStringForType(SystemLanguage language) {
    return game::LanguageIdStringForType(language);
}

SystemLanguage LocalizationManager::LanguageForIdString(const std::string& idString) {
    return game::LanguageForIdString(idString);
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

LocalizationManager::StringsFile LocalizationManager::DecodeStrings(const std::string& text, std::optional<Dictionary>& out) {
    out.reset();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return StringsFile::NotObject;
    Dictionary d;
    d.reserve(j.size());
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) {
            d[k] = v.get<std::string>();
        } else {
            d[k] = std::nullopt;
        }
    }
    auto valid = d.find(kStringsAreValidKey);
    const bool ok = valid != d.end() && valid->second && *valid->second == "1";
    out = std::move(d);
    return ok ? StringsFile::Valid : StringsFile::NotValid;
}

void LocalizationManager::AutopickLanguage(Callback callback) {
    // Each rule overrides the ones before it.
    SystemLanguage language = DeviceSystemLanguage();
    if (!LanguageIsSupported(language)) language = c_defaultLanguage;
    if (SystemLanguageHelper::CurrentOperationSystemLocaleExistInLanguagesListForConvertToRussianSystemLanguage() ||
        LegacyDataSource::Exists())
        language = SystemLanguage::Russian;
    if (!_savedLanguageId.empty()) {
        SystemLanguage saved = LanguageForIdString(_savedLanguageId);
        // A saved language the game no longer offers has no strings: keeping it would stall
        // the start for ever.
        if (LanguageIsSupported(saved)) {
            language = saved;
        } else {
            reportOnce("saved:" + _savedLanguageId, "LocalizationManager: saved language '" + _savedLanguageId +
                                                        "' is not offered; it is ignored");
        }
    }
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
    std::string id = LanguageIdStringForType(language);
    if (id == _savedLanguageId) return;
    _savedLanguageId = id;
    engine::Prefs::setString(k_savedLanguage, id);
    engine::Prefs::save();
}

void LocalizationManager::LoadStringsForLanguage(SystemLanguage language, Callback callback) {
    LoadStringsForLanguageId(LanguageIdStringForType(language), std::move(callback));
}

void LocalizationManager::LoadStringsForLanguageId(const std::string& languageId, Callback callback) {
    if (_isLoadingStrings) return;
    if (languageId.empty()) {
        if (callback) callback(false);
        return;
    }
    _isLoadingStrings = true;
    startRoutine(LoadStringsRoutine(StringsFilePath(languageId), std::move(callback)));
}

void LocalizationManager::reportOnce(const std::string& path, const std::string& line) {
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

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const { return ValueIn(_localizationDictionary, key); }

std::string LocalizationManager::GetLocalizedStringWithQtyEnding(const std::string& originalStringKey,
                                                                 std::int64_t qty) const {
    return QtyEndingIn(_localizationDictionary, originalStringKey, qty);
}

std::string LocalizationManager::ValueIn(const std::optional<Dictionary>& strings, const std::string& key) {
    if (!strings) return key;
    auto it = strings->find(key);
    if (it == strings->end()) return key;
    return it->second ? *it->second : std::string();
}

std::string LocalizationManager::QtyEndingIn(const std::optional<Dictionary>& strings,
                                             const std::string& originalStringKey, std::int64_t qty) {
    std::string text = ValueIn(strings, originalStringKey);
    std::string bracketed = StringsHelper::GetSubstringBetweenChars(text, '[', ']', true);
    if (bracketed.empty()) return text;
    std::string form = StringsHelper::GetStringWithEndingForQty(qty, ValueIn(strings, bracketed), "-");
    auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
        for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    };
    replaceAll(text, "%d", std::to_string(qty));
    replaceAll(text, bracketed, form);
    return text;
}

bool LocalizationManager::LanguageIsSupported(SystemLanguage language) const {
    return std::find(_supportedLanguages.begin(), _supportedLanguages.end(), language) != _supportedLanguages.end();
}

bool LocalizationManager::StringsAreValid() const { return GetLocalizedValue(kStringsAreValidKey) == "1"; }

} // namespace game
