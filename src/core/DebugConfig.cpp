/*
 * Reads the debug shortcuts from JSON, with all of them off as the fallback. LoadFile passes the
 * text to FromJsonText, which reads field by field; the first reader to throw discards the whole
 * configuration.
 */
#include "core/DebugConfig.h"

#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {
// A missing key gives an empty list, but a stored null or any other non-list throws. List order is
// kept, and one bad element fails the whole list.
template <typename E>
std::vector<E> readStates(const Json& j, const char* key) {
    std::vector<E> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) throw RecordReadError(std::string("'") + key + "' is not a list");
    for (auto& e : *it) {
        // The enum reader works on a key in a record, so each element is wrapped in a one-key
        // object to get the same name-or-number rules.
        Json one = Json::object();
        one["v"] = e;
        out.push_back(DictionaryExtensions::GetSafeEnumValue<E>(one, "v"));
    }
    return out;
}
} // namespace

DebugConfig DebugConfig::FromJsonText(const std::string& text, const std::string& source) {
    DebugConfig c;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so takes the branch below.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::error("DebugConfig: " + source + " is not a JSON object; all shortcuts off");
        return c;
    }
    try {
        using D = DictionaryExtensions;
        c.setOpenAllLevelsInPack = D::GetSafeIntValue(j, "setOpenAllLevelsInPack", 0);
        c.setCustomPackStates = D::GetSafeBoolValue(j, "setCustomPackStates", false);
        c.customPackStates = readStates<PackState>(j, "customPackStates");
        c.setCustomLevelStatesToPack = D::GetSafeIntValue(j, "setCustomLevelStatesToPack", 0);
        c.customLevelStates = readStates<LevelState>(j, "customLevelStates");
        c.setAllPacksIsOpened = D::GetSafeBoolValue(j, "setAllPacksIsOpened", false);
        c.setPackIsCompleted = D::GetSafeIntValue(j, "setPackIsCompleted", 0);
        c.showReceiveArtPopups = D::GetSafeBoolValue(j, "showReceiveArtPopups", false);
        c.showAllStoreProducts = D::GetSafeBoolValue(j, "showAllStoreProducts", false);
    } catch (const std::exception& e) {
        engine::Log::error("DebugConfig: " + source + ": " + e.what() + "; all shortcuts off");
        // A fresh object is returned because `c` may already hold the fields read before the
        // failure.
        return DebugConfig{};
    }
    return c;
}

DebugConfig DebugConfig::LoadFile(const std::string& path) {
    auto text = engine::Files::readText(path);
    if (!text) return DebugConfig{};  // no file: nothing to change
    return FromJsonText(*text, path);
}

} // namespace game
