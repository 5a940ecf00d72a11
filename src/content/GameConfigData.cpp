/*
 * Holds the pack table of one language and loads it from that language's file. A file is read
 * through the field reader into a fresh object, so whatever is missing or bad stays at the code
 * default. The dictionary loader repeats this for each language that has its own id and an
 * existing file. Lookups return references into the table, or to a static default when it is
 * empty.
 */
#include "content/GameConfigData.h"

#include "content/ConfigFieldReader.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"

#include <nlohmann/json.hpp>

namespace game {

std::string GameConfigData::FileNameForLanguage(SystemLanguage language) {
    return "GameConfigData_" + LanguageIdStringForType(language) + ".json";
}

const PackConfigData& GameConfigData::GetPackConfigData(std::int32_t packNumber) const {
    // Static because a reference to it is returned and must stay valid after the call.
    static const PackConfigData kDefault;
    auto it = packConfigDataDict.find(packNumber);
    if (it == packConfigDataDict.end()) it = packConfigDataDict.find(1);
    return it == packConfigDataDict.end() ? kDefault : it->second;
}

bool GameConfigData::ExistPack(std::int32_t packId) const {
    for (auto& [number, pack] : packConfigDataDict)
        if (pack.Id() == packId) return true;
    return false;
}

void GameConfigData::FillDataFrom(ConfigFieldReader& r) {
    r.Int("levelsCountInPack", levelsCountInPack);
    r.Bool("autoSelectNextWordWithDescription", autoSelectNextWordWithDescription);
    // Packs are gathered aside, so a list without a usable entry leaves the present table as it
    // was; otherwise the table is replaced whole, not merged.
    PackConfigDataDictionary packs;
    r.ForEach("packConfigDataDict", [&](const Json& e, const std::string& where) {
        if (!e.is_object() || !e.contains("key") || !e.contains("value") || !e["value"].is_object()) {
            r.Problems().push_back(where + ": not a {\"key\", \"value\"} pair with a record value");
            return;
        }
        std::int32_t number = 0;
        try {
            number = DictionaryExtensions::toInt(e["key"]);
        } catch (const std::exception& ex) {
            r.Problems().push_back(where + ".key: " + ex.what());
            return;
        }
        // Tested before the value is read, because packs[number] below would return the first
        // entry and the repeat would overwrite its fields.
        if (packs.count(number)) {
            r.Problems().push_back(where + ": pack " + std::to_string(number) + " appears twice; the first is kept");
            return;
        }
        ConfigFieldReader child(e["value"], where + ".value", r.Problems());
        packs[number].FillDataFrom(child);
    });
    if (!packs.empty()) packConfigDataDict = std::move(packs);
}

GameConfigData GameConfigData::LoadFile(const std::string& path) {
    GameConfigData c;
    ConfigFieldReader::LoadFile(path, "GameConfigData", [&](ConfigFieldReader& r) { c.FillDataFrom(r); });
    return c;
}

GameConfigDataDictionary GameConfigData::LoadDictionary(const std::string& configFolder) {
    GameConfigDataDictionary out;
    for (auto& [name, language] : EnumInfo<SystemLanguage>::members) {
        // When several languages share an id, only the one the id maps back to passes, so the same
        // file is not loaded under two languages.
        if (LanguageForIdString(LanguageIdStringForType(language)) != language) continue;
        std::string path = engine::Files::join(configFolder, FileNameForLanguage(language));
        if (!engine::Files::exists(path)) continue;
        out.emplace(language, LoadFile(path));
    }
    return out;
}

} // namespace game
