/*
 * Decodes the JSON text of one level record, giving a whole record or null, never a partial one.
 * Both DecodeData methods go through parseObject and then read the fields, and a RecordReadError
 * thrown on the way is logged and becomes null. Text that is not an object gives null without a
 * log line.
 */
#include "progress/OldLevelProgressData.h"

#include "core/DictionaryExtensions.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {
using D = DictionaryExtensions;

std::optional<Json> parseObject(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // The last argument turns parse exceptions off. Broken text then gives a discarded value,
    // which the is_object check rejects along with arrays and plain numbers.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

// Shared by both decoders, so a word reads the same alone or in a level's list. It catches nothing
// itself.
OldLevelProgressData::WordObject wordFrom(const Json& j) {
    OldLevelProgressData::WordObject w;
    w.wordCellsIsGuess = D::GetSafeIntList(j, "wordCellsIsGuess");
    w.word = D::GetSafeStringValue(j, "word", "");
    w.isGuess = D::GetSafeBoolValue(j, "isGuess", false);
    w.isWordSeen = D::GetSafeBoolValue(j, "isWordSeen", false);
    return w;
}
} // namespace

std::unique_ptr<OldLevelProgressData::WordObject> OldLevelProgressData::WordObject::DecodeData(
    const std::string& wordObjectJSONString) {
    auto j = parseObject(wordObjectJSONString);
    if (!j) return nullptr;
    try {
        return std::make_unique<WordObject>(wordFrom(*j));
    } catch (const RecordReadError& e) {
        engine::Log::error(std::string("OldLevelProgressData.WordObject: ") + e.what());
        return nullptr;
    }
}

std::unique_ptr<OldLevelProgressData> OldLevelProgressData::DecodeData(const std::string& oldDataJSONString) {
    auto j = parseObject(oldDataJSONString);
    if (!j) return nullptr;
    try {
        auto record = std::make_unique<OldLevelProgressData>();
        record->isHintWasUsedAtLevel = D::GetSafeBoolValue(*j, "isHintWasUsedAtLevel", false);
        record->isGuessArr = D::GetSafeIntList(*j, "isGuessArr");
        auto words = j->find("wordsObjects");
        // An empty list is accepted and leaves wordsObjects empty; only its absence or another
        // type is an error.
        if (words == j->end() || !words->is_array()) throw RecordReadError("\"wordsObjects\" is missing or not a list");
        for (const Json& w : *words) {
            // One bad entry rejects the whole level: the words already added are freed with the
            // record.
            if (!w.is_object()) throw RecordReadError("an entry of \"wordsObjects\" is not an object");
            record->wordsObjects.push_back(wordFrom(w));
        }
        return record;
    } catch (const RecordReadError& e) {
        engine::Log::error(std::string("OldLevelProgressData: ") + e.what());
        return nullptr;
    }
}

} // namespace game
