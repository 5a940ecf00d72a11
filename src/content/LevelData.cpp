/*
 * Turns a level into its JSON text and back, compares two levels and checks whether one can be
 * played. Decoding parses the text, then hands the object to the dictionary reader, which fills a
 * default level; encoding writes the same six keys. Comparison and the playability check share one
 * helper that matches lists entry by entry, counting repeats. Reading does not judge content: a
 * level with no words decodes normally, and only the playability check reports it.
 */
#include "content/LevelData.h"

#include "content/Utf8Text.h"
#include "core/DictionaryExtensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

// Removes one entry equal to each entry of `wanted` from a copy of `source`; the first entry
// that finds no partner, or nothing.
const std::string* firstUnmatched(const std::vector<std::string>& source, const std::vector<std::string>& wanted) {
    std::vector<std::string> pool = source;
    for (auto& w : wanted) {
        auto it = std::find(pool.begin(), pool.end(), w);
        if (it == pool.end()) return &w;
        // Each match is used up, so repeats count: source A, B against wanted A, A fails on the
        // second A. Entries left over in the pool are not reported. The result points into
        // `wanted`, so it is valid only as long as that list.
        pool.erase(it);
    }
    return nullptr;
}

} // namespace

LevelData::LevelData(std::int32_t i, SystemLanguage lang, std::int32_t pack, std::int32_t level,
                     std::vector<std::string> l, std::vector<std::string> w)
    : id(i), language(lang), packNumber(pack), levelNumber(level), letters(std::move(l)), words(std::move(w)) {}

LevelData* LevelData::FillDataFromDictionary(const Json* dataDict) {
    if (!dataDict) return nullptr;
    using D = DictionaryExtensions;
    // Read everything first so a bad value leaves the level as it was.
    auto newId = D::GetSafeIntValue(*dataDict, "id", 0);
    auto newLanguage = D::GetSafeEnumValue<SystemLanguage>(*dataDict, "language");
    auto newPack = D::GetSafeIntValue(*dataDict, "packNumber", 0);
    auto newLevel = D::GetSafeIntValue(*dataDict, "levelNumber", 0);
    auto newLetters = D::GetSafeStringList(*dataDict, "letters");
    auto newWords = D::GetSafeStringList(*dataDict, "words");
    id = newId;
    language = newLanguage;
    packNumber = newPack;
    levelNumber = newLevel;
    letters = std::move(newLetters);
    words = std::move(newWords);
    return this;
}

std::string LevelData::GenerateJsonDataString() const {
    Json j = Json::object();
    // The ordered JSON type keeps insertion order, so the order of these assignments is the key
    // order in the text.
    j["id"] = id;
    j["language"] = std::string(enumName(language));
    j["packNumber"] = packNumber;
    j["levelNumber"] = levelNumber;
    j["letters"] = letters;
    j["words"] = words;
    // Not ASCII-escaped: letters appear as themselves. Text that is not UTF-8 (a damaged
    // database row) is replaced rather than thrown on.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LevelData::EncodeData() const { return GenerateJsonDataString(); }

std::optional<LevelData> LevelData::DecodeData(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into the RecordReadError that callers expect.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) throw RecordReadError("not JSON text");
    if (!j.is_object()) throw RecordReadError("not a JSON object");
    LevelData level;
    level.FillDataFromDictionary(&j);
    return level;
}

bool LevelData::Equals(const LevelData& other, std::string& differenceInfo) const {
    differenceInfo.clear();
    std::string reason;
    // The sizes must be compared before the contents, because the helper ignores surplus source
    // entries: A, B against A would otherwise match. With equal sizes, order does not matter, so
    // A, B equals B, A.
    if (id != other.id) reason = "Duplicate level number and pack number or Id not equals with old data";
    else if (language != other.language) reason = "Language not equals";
    else if (packNumber != other.packNumber) reason = "PackNumber not equals";
    else if (levelNumber != other.levelNumber) reason = "LevelNumber not equals";
    else if (letters.size() != other.letters.size()) reason = "Letters.Count not equals";
    else if (words.size() != other.words.size()) reason = "Words.Count not equals";
    else if (auto* l = firstUnmatched(letters, other.letters)) reason = "Source letters not have letter = " + *l + " !";
    else if (auto* w = firstUnmatched(words, other.words)) reason = "Source words not have word = " + *w + " !";
    if (reason.empty()) return true;
    differenceInfo = "Level id=" + std::to_string(id) + " " + reason;
    return false;
}

std::optional<std::string> LevelData::UnplayableReason() const {
    // Both ends are allowed. A missing number key is read as 0 and so is rejected here.
    auto inRange = [](std::int32_t n) { return n >= 1 && n <= kMaxNumber; };
    if (!inRange(packNumber)) return "pack number " + std::to_string(packNumber) + " is not between 1 and " + std::to_string(kMaxNumber);
    if (!inRange(levelNumber))
        return "level number " + std::to_string(levelNumber) + " is not between 1 and " + std::to_string(kMaxNumber);
    if (letters.empty()) return std::string("no letters");
    if (letters.size() > kMaxLetters)
        return std::to_string(letters.size()) + " letters, more than the " + std::to_string(kMaxLetters) + " the row holds";
    if (words.empty()) return std::string("no words");
    for (auto& w : words) {
        if (w.empty()) return std::string("an empty word");
        // Every word starts from the full letter set, so words may share letters, but one word
        // cannot use a letter more often than the set holds it: C, A, T builds "CAT" but not
        // "TACT".
        if (firstUnmatched(letters, Utf8Text::SplitCharacters(w))) return "the word '" + w + "' cannot be built from its letters";
    }
    return std::nullopt;
}

bool LevelData::Equals(const LevelData& other) const {
    std::string ignored;
    return Equals(other, ignored);
}

} // namespace game
