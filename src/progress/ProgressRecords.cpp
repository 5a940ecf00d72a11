/*
 * Turns the three progress records into text and back, and holds the rules by which packs and
 * levels move between closed, opened and completed. A record is filled either from content by a
 * Fill method or from stored text by DecodeData. Encoding goes from fields to a JSON object, to
 * compact text, to Base64; decoding walks the same steps backwards and yields null when one of
 * them fails. The state changes alter the record in memory, and saving it is left to the
 * providers. Completing a pack is where two records meet: the game record asks the pack provider
 * for the pack's level states before it changes its own.
 */
#include "progress/ProgressRecords.h"

#include "content/GameData.h"
#include "content/LetterData.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "core/Base64.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Log.h"
#include "progress/ProgressProviders.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {
using D = DictionaryExtensions;

// The replace handler puts the Unicode replacement character in place of invalid UTF-8. With the
// library's default handler such a byte would throw, and encoding a record would fail as a whole.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The decoded JSON object of a stored record, or nothing (with the reason logged by the caller).
std::optional<Json> decodeObject(const std::string& encoded) {
    if (encoded.empty()) return std::nullopt;
    // A view is enough here, as trimming moves its end and leaves the caller's string alone. Line
    // ends go first so that a final newline in the stored text does not reach the Base64 decoder.
    std::string_view text = encoded;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    auto bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object.
    // The next check therefore covers both broken JSON and valid JSON of another kind, such as an
    // array.
    Json j = Json::parse(*bytes, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

template <typename E>
Json statesObject(const InsertionOrderedMap<std::int32_t, E>& m) {
    // JSON object keys are text, so the number 12 is stored as "12" and its state as the
    // enumerator's name; readStates turns both back.
    Json o = Json::object();
    for (auto& [k, v] : m) o[std::to_string(k)] = std::string(enumName(v));
    return o;
}

template <typename E>
InsertionOrderedMap<std::int32_t, E> readStates(const Json& j, const char* key) {
    // The reader validates (numbers, members, duplicates); the stored order comes from the object.
    auto checked = D::GetSafeIntEnumDict<E>(j, key);
    InsertionOrderedMap<std::int32_t, E> out;
    for (auto& [k, v] : j.at(key).items()) {
        // The key is converted by itself so that it can look up the value already validated in
        // `checked`. This second pass exists for the order of the entries.
        std::int32_t n = D::toInt(Json(k));
        out.add(n, checked.at(n));
    }
    return out;
}
} // namespace

// --- game progress -------------------------------------------------------------------------

bool GameProgressData::AddPack(std::int32_t packNumber, PackState state) {
    // A pack already present keeps its state and the answer is false; SetStateMandatory is the way
    // to overwrite one.
    return packNumbersStatesDictionary.add(packNumber, state);
}

void GameProgressData::SetLastPlayedLevelAndPack(std::int32_t packNumber, std::int32_t levelNumber) {
    lastPlayedPackNumber = packNumber;
    lastPlayedLevelNumber = levelNumber;
}

bool GameProgressData::PackExist(std::int32_t packNumber) const { return packNumbersStatesDictionary.contains(packNumber); }

// An unknown pack reads as Closed, the same as a known closed one; PackExist tells the two apart.
PackState GameProgressData::GetPackState(std::int32_t packNumber) const {
    const PackState* s = packNumbersStatesDictionary.find(packNumber);
    return s ? *s : PackState::Closed;
}

// The comparison relies on Closed coming before the other states in the enumeration, so a
// completed pack counts as opened too.
bool GameProgressData::IsOpenedPack(std::int32_t packNumber) const {
    const PackState* s = packNumbersStatesDictionary.find(packNumber);
    return s && *s > PackState::Closed;
}

// True means the state really changed from Closed. A pack that is already opened or completed
// gives false, unlike the method of the same name in PackProgressData, which gives true there.
bool GameProgressData::TryChangeStateToOpen(std::int32_t packNumber) {
    PackState* s = packNumbersStatesDictionary.find(packNumber);
    if (!s || *s != PackState::Closed) return false;
    *s = PackState::Opened;
    return true;
}

bool GameProgressData::TryChangeStateToComplete(std::int32_t packNumber, PackProgressDataProvider& packs,
                                                const GameData& gameData, std::int32_t debugCompletedPack) {
    engine::Log::message("TryChangeStateToComplete");
    PackState* s = packNumbersStatesDictionary.find(packNumber);
    if (!s) return false;
    // Zero or a negative number turns the debug pass off. When it applies, the level check and the
    // already-completed check are both skipped, so repeated calls keep returning true.
    bool debugPass = debugCompletedPack > 0 && debugCompletedPack == packNumber;
    if (!debugPass) {
        auto pack = gameData.PackExist(packNumber) ? gameData.GetPackData(packNumber) : nullptr;
        if (!pack) return false;
        // The stored record, not the caller's: a completion that was not saved does not count.
        PackProgressData& stored = packs.LoadData(*pack);
        // Loading has made this pack the provider's current record, so a caller that was using
        // another pack through `packs` has to load it again. The pack need not be opened first: a
        // closed one whose levels are all completed passes as well.
        if (stored.IsHaveNotCompletedLevels() || *s == PackState::Completed) return false;
    }
    *s = PackState::Completed;
    return true;
}

// Packs are added to whatever the record holds, and those already there keep their states. The
// last played numbers are not touched.
GameProgressData& GameProgressData::FillDataFromGameData(const GameData& gameData) {
    language = gameData.Language();
    for (auto& [number, pack] : gameData.PackDatasDict())
        AddPack(number, number == 1 ? PackState::Opened : PackState::Closed);
    return *this;
}

// With packs of 10, 10 and 5 levels and a count of 12, the running totals are 10, 20 and 25: the
// first pack is completed, the second opened, the third closed. With a count of 25 all three are
// completed and none is left opened.
GameProgressData& GameProgressData::FillDataFromOldData(const GameData& gameData, std::int32_t completedLevelsCount) {
    language = gameData.Language();
    // Packs of the usual size give floor(count / levels per pack); a shorter pack counts as
    // the levels it has, so no state is given to a level that does not exist.
    std::int64_t before = 0;  // levels in the packs before this one
    std::int32_t completedPacks = 0;
    bool openedGiven = false;
    for (auto& [number, pack] : gameData.PackDatasDict()) {
        before += pack->LevelsCount();
        PackState state = PackState::Closed;
        if (before <= completedLevelsCount) {
            state = PackState::Completed;
            ++completedPacks;
        } else if (!openedGiven) {
            state = PackState::Opened;
            openedGiven = true;
        }
        AddPack(number, state);
    }
    engine::Log::message("completedPacksCount = " + std::to_string(completedPacks));
    return *this;
}

std::string GameProgressData::GenerateJsonDataString() const {
    Json j;
    j["language"] = std::string(enumName(language));
    j["packNumbersStates"] = statesObject(packNumbersStatesDictionary);
    j["lastPlayedPackNumber"] = lastPlayedPackNumber;
    j["lastPlayedLevelNumber"] = lastPlayedLevelNumber;
    return dump(j);
}

std::string GameProgressData::EncodeData() const { return Base64Encode(GenerateJsonDataString()); }

// Text that does not decode to an object returns null without a log line, while an object with bad
// members is logged here. The new record is handed out only after every member has been read, so a
// half-filled one is never returned.
std::unique_ptr<GameProgressData> GameProgressData::DecodeData(const std::string& encodedDataString) {
    auto j = decodeObject(encodedDataString);
    if (!j) return nullptr;
    try {
        auto r = std::make_unique<GameProgressData>();
        r->language = D::GetSafeEnumValue<SystemLanguage>(*j, "language");
        r->packNumbersStatesDictionary = readStates<PackState>(*j, "packNumbersStates");
        r->lastPlayedPackNumber = D::GetSafeIntValue(*j, "lastPlayedPackNumber", 1);
        r->lastPlayedLevelNumber = D::GetSafeIntValue(*j, "lastPlayedLevelNumber", 1);
        return r;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("GameProgressData: stored record does not read: ") + e.what());
        return nullptr;
    }
}

// --- pack progress -------------------------------------------------------------------------

bool PackProgressData::LevelExist(std::int32_t levelNumber) const { return levelNumbersStatesDictionary.contains(levelNumber); }

LevelState PackProgressData::GetLevelState(std::int32_t levelNumber) const {
    const LevelState* s = levelNumbersStatesDictionary.find(levelNumber);
    return s ? *s : LevelState::Closed;
}

// A level missing from the record reads as Closed through GetLevelState, so it is neither opened
// nor completed.
bool PackProgressData::IsOpenedLevel(std::int32_t levelNumber) const { return GetLevelState(levelNumber) > LevelState::Closed; }
bool PackProgressData::IsCompletedLevel(std::int32_t levelNumber) const {
    return GetLevelState(levelNumber) == LevelState::Completed;
}

// A pack without levels gives false, so AllLevelIsCompleted is true for it and the game record may
// complete it.
bool PackProgressData::IsHaveNotCompletedLevels() const {
    return std::any_of(levelNumbersStatesDictionary.begin(), levelNumbersStatesDictionary.end(),
                       [](const auto& e) { return e.second != LevelState::Completed; });
}

// True means the level exists and is now at least opened, not that something changed. A completed
// level keeps its state, so replaying it cannot lower it.
bool PackProgressData::TryChangeStateToOpen(std::int32_t levelNumber) {
    LevelState* s = levelNumbersStatesDictionary.find(levelNumber);
    if (!s) return false;
    if (*s == LevelState::Closed) *s = LevelState::Opened;
    return true;
}

// False covers both an unknown level and one completed before, so true marks the first completion.
// The level does not have to be opened beforehand.
bool PackProgressData::TryChangeStateToComplete(std::int32_t levelNumber) {
    LevelState* s = levelNumbersStatesDictionary.find(levelNumber);
    if (!s || *s == LevelState::Completed) return false;
    *s = LevelState::Completed;
    return true;
}

// Adds the level when it is missing and may also lower a state, for example from Completed to
// Closed.
void PackProgressData::SetStateMandatory(std::int32_t levelNumber, LevelState levelState) {
    levelNumbersStatesDictionary.set(levelNumber, levelState);
}

// Level 1 of pack 1 is the single level opened here. In later packs every level starts closed and
// has to be opened by a later state change.
PackProgressData& PackProgressData::FillDataFromPackData(const PackData& packData) {
    language = packData.Language();
    packNumber = packData.PackNumber();
    for (auto& [number, level] : packData.LevelDatasDict())
        AddLevel(number, (packNumber == 1 && number == 1) ? LevelState::Opened : LevelState::Closed);
    return *this;
}

// The given states replace the whole map and are not compared with the pack's levels, so the
// caller must supply one for each level that should exist.
PackProgressData& PackProgressData::FillDataFromOldData(const PackData& packData,
                                                        InsertionOrderedMap<std::int32_t, LevelState> levelStates) {
    language = packData.Language();
    packNumber = packData.PackNumber();
    levelNumbersStatesDictionary = std::move(levelStates);
    return *this;
}

std::string PackProgressData::GenerateJsonDataString() const {
    Json j;
    j["language"] = std::string(enumName(language));
    j["packNumber"] = packNumber;
    j["levelNumbersStates"] = statesObject(levelNumbersStatesDictionary);
    return dump(j);
}

std::string PackProgressData::EncodeData() const { return Base64Encode(GenerateJsonDataString()); }

std::unique_ptr<PackProgressData> PackProgressData::DecodeData(const std::string& encodedDataString) {
    auto j = decodeObject(encodedDataString);
    if (!j) return nullptr;
    try {
        auto r = std::make_unique<PackProgressData>();
        r->language = D::GetSafeEnumValue<SystemLanguage>(*j, "language");
        r->packNumber = D::GetSafeIntValue(*j, "packNumber", 0);
        r->levelNumbersStatesDictionary = readStates<LevelState>(*j, "levelNumbersStates");
        return r;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("PackProgressData: stored record does not read: ") + e.what());
        return nullptr;
    }
}

// --- level progress ------------------------------------------------------------------------

void LevelProgressData::AddWord(const std::string& word) {
    // A word already held keeps its WordData, and with it the letters opened so far.
    if (words.count(word)) return;
    wordDataList.push_back(std::make_shared<WordData>(LetterData::CreateLettersListFromStringAllStates(word, false)));
    words.insert(word);
}

// The list and the set must change together, since HasWord and AddWord look at the set while
// encoding walks the list. Another holder of the shared WordData keeps its object alive after the
// removal.
void LevelProgressData::RemoveWord(const std::string& word) {
    if (!words.count(word)) return;
    std::erase_if(wordDataList, [&](const std::shared_ptr<WordData>& w) { return w->Word() == word; });
    words.erase(word);
}

bool LevelProgressData::TryAddAdditionalWord(const std::string& word) {
    if (std::find(foundedAdditionalWords.begin(), foundedAdditionalWords.end(), word) != foundedAdditionalWords.end())
        return false;
    foundedAdditionalWords.push_back(word);
    return true;
}

// The WordData objects are changed in place, so everyone sharing them sees the new letter states
// at once.
void LevelProgressData::SetOnAllWords(bool isOn) {
    for (auto& w : wordDataList) w->SetStateAllLetters(isOn);
}

// Words are appended and foundedAdditionalWords is left as it is, so this expects a record that is
// still empty.
LevelProgressData& LevelProgressData::FillDataFromLevelDataWithLetterStates(const LevelData& levelData,
                                                                           bool allLettersState) {
    language = levelData.Language();
    packNumber = levelData.PackNumber();
    levelNumber = levelData.LevelNumber();
    hintUsed = false;
    for (const std::string& word : levelData.Words()) {
        wordDataList.push_back(
            std::make_shared<WordData>(LetterData::CreateLettersListFromStringAllStates(word, allLettersState)));
        words.insert(word);
    }
    return *this;
}

std::string LevelProgressData::GenerateJsonDataString() const {
    Json j;
    j["language"] = std::string(enumName(language));
    j["packNumber"] = packNumber;
    j["levelNumber"] = levelNumber;
    // Each word goes into two objects under the same key: its letter flags in order, and whether
    // its description was viewed. A three-letter word with the first letter open is stored as
    // [true,false,false].
    Json letters = Json::object();
    Json viewed = Json::object();
    for (auto& w : wordDataList) {
        Json states = Json::array();
        for (auto& l : w->Letters()) states.push_back(l->IsOn());
        letters[w->Word()] = std::move(states);
        viewed[w->Word()] = w->DescriptionViewed();
    }
    j["wordDataDict"] = std::move(letters);
    j["wordDescriptionsViewedDict"] = std::move(viewed);
    j["foundedAdditionalWords"] = foundedAdditionalWords;
    j["hintUsed"] = hintUsed;
    return dump(j);
}

std::string LevelProgressData::EncodeData() const { return Base64Encode(GenerateJsonDataString()); }

std::unique_ptr<LevelProgressData> LevelProgressData::DecodeData(const std::string& encodedDataString) {
    auto j = decodeObject(encodedDataString);
    if (!j) return nullptr;
    try {
        auto r = std::make_unique<LevelProgressData>();
        r->language = D::GetSafeEnumValue<SystemLanguage>(*j, "language");
        r->packNumber = D::GetSafeIntValue(*j, "packNumber", 0);
        r->levelNumber = D::GetSafeIntValue(*j, "levelNumber", 0);
        auto letterStates = D::GetSafeStringListBoolDict(*j, "wordDataDict");
        auto viewed = D::GetSafeStringBoolDict(*j, "wordDescriptionsViewedDict");
        for (auto& [word, states] : letterStates) {
            const std::string& key = word;  // a structured binding is not captured by clang 14
            auto v = std::find_if(viewed.begin(), viewed.end(), [&](const auto& e) { return e.first == key; });
            // Both objects are written from one word list, so a word without a flag means a
            // damaged record. The whole record is given up rather than a value being made up for
            // the word.
            if (v == viewed.end()) throw RecordReadError("no description flag for '" + word + "'");
            if (r->words.count(word)) continue;
            // The stored flags go back onto the letters here, where AddWord would start them all
            // closed.
            auto wd = std::make_shared<WordData>(LetterData::CreateLettersListFromString(word, states));
            wd->SetDescriptionViewed(v->second);
            r->wordDataList.push_back(std::move(wd));
            r->words.insert(word);
        }
        r->foundedAdditionalWords = D::GetSafeStringList(*j, "foundedAdditionalWords");
        r->hintUsed = D::GetSafeBoolValue(*j, "hintUsed", false);
        return r;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("LevelProgressData: stored record does not read: ") + e.what());
        return nullptr;
    }
}

} // namespace game
