/*
 * Extracts the strings of one list in a JSON record, the step both decoding methods of
 * CodingHelper share before they build records from them.
 */
#include "progress/CodingHelper.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<std::vector<std::string>> CodingHelperBase::EncodedTexts(const nlohmann::ordered_json& dictionary,
                                                                       const std::string& key) {
    // A value that is not a JSON object is treated like an absent key.
    if (!dictionary.is_object() || !dictionary.contains(key)) return std::nullopt;
    std::vector<std::string> out;
    const auto& v = dictionary.at(key);
    if (!v.is_array()) {
        engine::Log::error("CodingHelper: '" + key + "' is not a list");
        return out;
    }
    for (auto& e : v) {
        if (e.is_string()) out.push_back(e.get<std::string>());
        else engine::Log::error("CodingHelper: a non-text item in '" + key + "' is skipped");
    }
    return out;
}

} // namespace game
