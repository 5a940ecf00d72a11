/*
 * Answers the game's questions about tunable values by trying the remote text first and falling
 * back to the app configuration. Integer queries go through remoteInt and ParseConfigInt, and any
 * text that is not a valid number counts as no remote value. The ad placement comes from the
 * configuration alone and is looked up in a table cached between calls. The store popup query
 * reads its remote text as a JSON object of languages and compares it with the current language.
 */
#include "services/AppConfigHelper.h"

#include "content/AppConfigData.h"
#include "engine/core/Log.h"
#include "monetization/AdPlacementsConfig.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace game {
namespace {

AppConfigHelper::RemoteConfigSource& remoteSource() {
    static AppConfigHelper::RemoteConfigSource s;
    return s;
}

// Without an installed source the result is empty text, the same as for a key that has no value,
// so callers handle one case.
std::string remoteText(const char* key) {
    auto& s = remoteSource();
    return s ? s(key) : std::string();
}

// Zero and negative numbers are values too and win over the economy record; only text that
// ParseConfigInt refuses leads to the fallback.
std::optional<std::int32_t> remoteInt(const char* key) { return AppConfigHelper::ParseConfigInt(remoteText(key)); }

// Null means there is no settings manager; each caller checks for it and chooses its own fallback.
const AppConfigData* appConfig() {
    if (auto* settings = SettingsManager::Instance()) return &settings->AppConfigData();
    return nullptr;
}

std::int32_t hintsFor(HintReceivedConditionType condition, std::int32_t fallback) {
    const AppConfigData* config = appConfig();
    if (!config) {
        engine::Log::error("AppConfigHelper: no settings manager; the economy's default hints are used");
        return fallback;
    }
    const auto& hints = config->AppEconomicsData().NumberOfHintsDictionary();
    auto it = hints.find(condition);
    if (it == hints.end()) {
        engine::Log::error("AppConfigHelper: the economy has no hints entry for " + std::string(enumName(condition)) +
                           "; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return it->second;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Without a localization manager the default language's id is used, so the popup query still has a
// language to look for.
std::string currentLanguageId() {
    if (auto* l = LocalizationManager::Instance()) return l->LanguageIdForCurrentLocale();
    return LanguageIdStringForType(LocalizationManager::c_defaultLanguage);
}

} // namespace

void AppConfigHelper::SetRemoteConfigSource(RemoteConfigSource source) { remoteSource() = std::move(source); }

std::optional<std::int32_t> AppConfigHelper::ParseConfigInt(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
    // Nothing but blanks or a lone sign leaves no digits: for "-", i and e are both 1.
    if (i == e) return std::nullopt;
    // Checked before converting because strtoll stops at the first other character and would read
    // "12abc" as 12.
    for (std::size_t k = i; k < e; ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    const std::string digits = text.substr(b, e - b);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(digits.c_str(), nullptr, 10);
    // 2147483648 fits long long but not the result type and is refused by the range check; ERANGE
    // catches numbers too large even for long long.
    if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int32_t AppConfigHelper::GetHintsCountForOpenNextLevel() {
    if (auto v = remoteInt(kNextLevelHintsKey)) return *v;
    return hintsFor(HintReceivedConditionType::OpenNextLevel, kFallbackHintsForOpenNextLevel);
}

std::int32_t AppConfigHelper::GetHintsCountForAdView() {
    if (auto v = remoteInt(kHintsForAdKey)) return *v;
    return hintsFor(HintReceivedConditionType::AdView, kFallbackHintsForAdView);
}

std::int32_t AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel() {
    if (auto v = remoteInt(kLevelThresholdKey)) return *v;
    if (const AppConfigData* config = appConfig()) return config->AppEconomicsData().LeftToFindWordsCountForOpenNextLevel();
    engine::Log::error("AppConfigHelper: no settings manager; the economy's default threshold is used");
    return game::AppEconomicsData{}.LeftToFindWordsCountForOpenNextLevel();
}

std::string AppConfigHelper::GetAdPlacement(PlacementType placementType) {
    const AppConfigData* config = appConfig();
    if (!config) return {};
    // Built again only when the names change, so a bad name is reported once, not per ad.
    static std::map<std::string, std::string> names;
    static AdPlacementsConfig placements;
    // An empty table is built as well, which covers a first call with no names configured, when
    // the two name maps already compare equal.
    if (config->AdPlacementNames() != names || placements._placements.empty()) {
        names = config->AdPlacementNames();
        placements = AdPlacementsConfig::FromNames(names);
    }
    return placements.GetPlacement(placementType);
}

bool AppConfigHelper::GetOverrideStorePopupByRemoteConfigLocaleSettings() {
    engine::Log::message("AppConfigHelper : GetOverrideStorePopupByRemoteConfigLocaleSettings");
    const std::string text = remoteText(kRewardedOverrideStorePopupKey);
    engine::Log::message("AppConfigHelper : remote config value " + text);
    if (text.empty()) return true;

    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    try {
        data = nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        engine::Log::message(std::string("AppConfigHelper : exception wrong remote config value ") + e.what());
        // Text that fails to parse is handled like {}: the loop finds no entries and the result is
        // true.
        data = nlohmann::ordered_json::object();
    }
    // Valid JSON such as [] or 5 ends here, since it.key() below works only on objects.
    if (!data.is_object()) {
        engine::Log::message("AppConfigHelper : wrong remote config value");
        return true;
    }
    engine::Log::message("AppConfigHelper : jsonDataDict " + data.dump());
    // Keys whose value reads as true. For example, {"en": "TRUE", "de": 0} leaves only "en", so
    // the result is true when the current id is "en" and false for "de" or an unlisted language.
    std::vector<std::string> languagesWithTrueValues;
    for (auto it = data.begin(); it != data.end(); ++it) {
        // Booleans as they are; numbers as non-zero; the texts "true"/"false" in any case.
        // Anything else cannot be read as a boolean: reported, and counted as false.
        bool value = false;
        const auto& v = it.value();
        if (v.is_boolean()) value = v.get<bool>();
        else if (v.is_number()) value = v.get<double>() != 0;
        else if (v.is_string()) {
            std::string s = v.get<std::string>();
            // The unsigned char parameter matters: tolower is undefined for the negative values
            // that a plain char can hold.
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (s == "true") value = true;
            else if (s != "false") engine::Log::error("AppConfigHelper : '" + it.key() + "' is not a boolean; read as false");
        } else {
            engine::Log::error("AppConfigHelper : '" + it.key() + "' is not a boolean; read as false");
        }
        engine::Log::message("AppConfigHelper : keyValuePair " + it.key() + " " + (value ? "True" : "False"));
        if (value) languagesWithTrueValues.push_back(it.key());
    }
    // Tests the object and not the collected list: {} means no restriction and gives true, while
    // {"en": false} names a language and gives false whatever the current one is.
    if (data.empty()) return true;
    const std::string current = currentLanguageId();
    const bool contains =
        std::find(languagesWithTrueValues.begin(), languagesWithTrueValues.end(), current) != languagesWithTrueValues.end();
    engine::Log::message(std::string("AppConfigHelper : languagesWithTrueValues.Contains(currentLocaleCode) ") +
                         (contains ? "True" : "False"));
    return contains;
}

} // namespace game
