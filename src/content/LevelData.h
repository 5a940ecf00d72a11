#pragma once
#include "core/SystemLanguage.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;

// One level: its letter set and the words to find. Immutable once loaded (the game shares it
// as shared_ptr<const LevelData>); the setters exist for the loader and the conversion tool.
class LevelData {
public:
    LevelData() = default;
    LevelData(std::int32_t id, SystemLanguage language, std::int32_t packNumber, std::int32_t levelNumber,
              std::vector<std::string> letters, std::vector<std::string> words);

    std::int32_t Id() const { return id; }
    SystemLanguage Language() const { return language; }
    std::int32_t PackNumber() const { return packNumber; }
    std::int32_t LevelNumber() const { return levelNumber; }
    const std::vector<std::string>& Letters() const { return letters; }
    const std::vector<std::string>& Words() const { return words; }

    // Reads the six keys with the safe readers; "language" is required. Returns this level, or
    // null when `dataDict` is null (the level is then unchanged). Throws RecordReadError on a
    // missing language or a value of the wrong kind; the level is then unchanged too.
    LevelData* FillDataFromDictionary(const Json* dataDict);

    // The level file's text: one compact JSON object with the keys "id", "language" (member
    // name), "packNumber", "levelNumber", "letters", "words" in that order. Letters outside
    // ASCII are written as themselves; only what JSON must escape (quote, backslash, control
    // characters) is escaped, so the file always reads back to the same level.
    std::string EncodeData() const;
    std::string GenerateJsonDataString() const;
    // Nothing for an empty text. Throws RecordReadError when the text is not a JSON object or
    // a value is bad.
    static std::optional<LevelData> DecodeData(std::string_view encodedDataString);

    // Compares in a fixed order and stops at the first difference, which `differenceInfo`
    // describes ("Level id=<id> <reason>"); empty and true when the levels match.
    bool Equals(const LevelData& other, std::string& differenceInfo) const;
    bool Equals(const LevelData& other) const;

    // The letter row holds this many letters; a longer set cannot be shown.
    static constexpr std::size_t kMaxLetters = 8;
    // Pack and level numbers name folders and are counted up and down by the navigation; a
    // number beyond this is a damaged file, not content.
    static constexpr std::int32_t kMaxNumber = 9999;
    // Why the level cannot be played (no words, a word its letters cannot build, no letters or
    // more than the row holds, a pack or level number out of range), or nothing when it can.
    std::optional<std::string> UnplayableReason() const;

private:
    std::int32_t id = 0;
    SystemLanguage language = SystemLanguage::Afrikaans;  // the enumeration's zero, as a fresh record has
    std::int32_t packNumber = 0;
    std::int32_t levelNumber = 0;
    std::vector<std::string> letters;
    std::vector<std::string> words;
};

} // namespace game
