/*
 * Builds the whole application configuration from one JSON file. The lambda passed to the field
 * reader fills the common, economy and game records through sub-readers that share one problem
 * list, so their faults end up in a single log line. A game record given as a language id is only
 * remembered there, and its own file is read once the first has been handled.
 */
#include "content/AppConfigData.h"

#include "content/ConfigFieldReader.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace game {

AppConfigData AppConfigData::LoadFile(const std::string& path) {
    AppConfigData c;
    std::optional<SystemLanguage> gameConfigLanguage;
    ConfigFieldReader::LoadFile(path, "AppConfigData", [&](ConfigFieldReader& r) {
        auto child = [&](const char* key, auto& record) {
            if (const Json* j = r.Record(key)) {
                ConfigFieldReader sub(*j, key, r.Problems());
                record.FillDataFrom(sub);
            }
        };
        child("appCommonConfigData", c.appCommonConfigData);
        child("appEconomicsData", c.appEconomicsData);
        if (const Json* g = r.Find("gameConfigData"); g && g->is_string()) {
            // Only an id of the language table names a file; any other text is refused.
            std::string reference = g->get<std::string>();
            // The id is turned into a language and back again; only a text that survives this
            // round trip unchanged is accepted, so a fallback language cannot slip in.
            SystemLanguage language = LanguageForIdString(reference);
            if (LanguageIdStringForType(language) == reference) gameConfigLanguage = language;
            else r.Note("gameConfigData", "'" + reference + "' is not a language id");
        } else {
            child("gameConfigData", c.gameConfigData);
        }
        if (const Json* ads = r.Record("adPlacementsConfig")) {
            ConfigFieldReader sub(*ads, "adPlacementsConfig", r.Problems());
            sub.ForEach("_placements", [&](const Json& e, const std::string& where) {
                if (!e.is_object() || !e.contains("key") || !e.contains("value") || !e["key"].is_string() ||
                    !e["value"].is_string()) {
                    r.Problems().push_back(where + ": not a {\"key\", \"value\"} pair of texts");
                    return;
                }
                // emplace leaves an existing entry alone, so the first of two equal keys wins,
                // without a note.
                c.adPlacementNames.emplace(e["key"].get<std::string>(), e["value"].get<std::string>());
            });
        }
    });
    if (gameConfigLanguage) {
        // With path "config/AppConfigData.json" and id "en" this reads
        // "config/GameConfigData_en.json".
        std::string folder = std::filesystem::path(path).parent_path().string();
        c.gameConfigData =
            GameConfigData::LoadFile(engine::Files::join(folder, GameConfigData::FileNameForLanguage(*gameConfigLanguage)));
    }
    return c;
}

} // namespace game
