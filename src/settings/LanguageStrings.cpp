/*
 * Holds the language choice and the decoded strings that a localization manager builds on.
 * SwitchLanguage() records and stores the choice, then asks the derived class's
 * StartLoadingStrings() for the text; that class decodes it with DecodeStrings() and sets the
 * dictionary and the loading flags. Lookups read whatever dictionary is in place and fall back to
 * the key.
 */
#include "settings/LanguageStrings.h"

#include "engine/core/Prefs.h"
#include "settings/StringsHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

void LanguageStrings::SwitchLanguage(SystemLanguage language, Callback callback) {
    if (language != _currentLanguage) {
        _currentLanguage = language;
        // Stored before the load, so the choice outlasts a failed one. Asking again for the same
        // language then reaches the last branch while no strings are loaded.
        SetSavedLanguage(language);
        LoadStringsForLanguage(language, std::move(callback));
    } else if (_stringsLoaded) {
        if (callback) callback(true);
    } else {
        LoadStringsForLanguage(language, std::move(callback));
    }
}

void LanguageStrings::LoadStringsForLanguage(SystemLanguage language, Callback callback) {
    LoadStringsForLanguageId(LanguageIdStringForType(language), std::move(callback));
}

void LanguageStrings::LoadStringsForLanguageId(const std::string& languageId, Callback callback) {
    // One load at a time: a request made during another is dropped and its callback is not called.
    if (_isLoadingStrings) return;
    if (languageId.empty()) {
        if (callback) callback(false);
        return;
    }
    // Set before the call, so a load that completes inside it can clear the flag. The derived
    // class must clear it on success and failure alike, or no later load would start.
    _isLoadingStrings = true;
    StartLoadingStrings(languageId, std::move(callback));
}

void LanguageStrings::SetSavedLanguage(SystemLanguage language) {
    std::string id = LanguageIdStringForType(language);
    if (id == _savedLanguageId) return;
    _savedLanguageId = id;
    engine::Prefs::setString(savedLanguageKey_, id);
    engine::Prefs::save();
}

std::optional<SystemLanguage> LanguageStrings::SavedLanguageIfOffered(
    const std::function<void(const std::string&)>& reportIgnored) const {
    if (_savedLanguageId.empty()) return std::nullopt;
    SystemLanguage saved = LanguageForIdString(_savedLanguageId);
    if (LanguageIsSupported(saved)) return saved;
    // Only a stored language that is no longer offered is reported; having none stored is the
    // normal first run.
    if (reportIgnored) reportIgnored(_savedLanguageId);
    return std::nullopt;
}

// `out` is empty after NotObject but filled after NotValid, so the caller can still use those
// strings.
LanguageStrings::StringsFile LanguageStrings::DecodeStrings(const std::string& text, std::optional<Dictionary>& out) {
    out.reset();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return StringsFile::NotObject;
    Dictionary d;
    d.reserve(j.size());
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) {
            d[k] = v.get<std::string>();
        } else {
            // Kept without a value, which differs from a missing key: for {"b": null}, looking up
            // "b" gives "" while "c" gives "c". A valid marker written as the number 1 lands here
            // too and does not count.
            d[k] = std::nullopt;
        }
    }
    auto valid = d.find(kStringsAreValidKey);
    const bool ok = valid != d.end() && valid->second && *valid->second == "1";
    out = std::move(d);
    return ok ? StringsFile::Valid : StringsFile::NotValid;
}

std::string LanguageStrings::GetLocalizedValue(const std::string& key) const {
    if (!_localizationDictionary) return key;
    auto it = _localizationDictionary->find(key);
    if (it == _localizationDictionary->end()) return key;
    return it->second ? *it->second : std::string();
}

std::string LanguageStrings::GetLocalizedStringWithQtyEnding(const std::string& originalStringKey, std::int64_t qty) const {
    std::string text = GetLocalizedValue(originalStringKey);
    std::string bracketed = StringsHelper::GetSubstringBetweenChars(text, '[', ']', true);
    // The bracketed part is itself a key, whose text holds the plural forms. A text without one is
    // returned untouched, with any "%d" still in it.
    if (bracketed.empty()) return text;
    std::string form = StringsHelper::GetStringWithEndingForQty(qty, GetLocalizedValue(bracketed), "-");
    auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text, so a replacement that contains `from` is
        // not replaced again. `from` must not be empty, which the check above ensures for
        // `bracketed`.
        for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
            s.replace(p, from.size(), to);
    };
    // The number goes in before the form, so a "%d" inside the chosen form stays as it is.
    replaceAll(text, "%d", std::to_string(qty));
    replaceAll(text, bracketed, form);
    return text;
}

bool LanguageStrings::LanguageIsSupported(SystemLanguage language) const {
    return std::find(_supportedLanguages.begin(), _supportedLanguages.end(), language) != _supportedLanguages.end();
}

// With no strings loaded the lookup returns the key itself, which is not "1", so the answer is
// false.
bool LanguageStrings::StringsAreValid() const { return GetLocalizedValue(kStringsAreValidKey) == "1"; }

} // namespace game
