#pragma once
// The three progress records of one content language: the game's pack states and last played
// level, a pack's level states, and a level's open letters, viewed descriptions, extra words
// and hint flag. Each is stored as Base64 of a compact JSON object.
#include "core/ProgressStates.h"
#include "core/SystemLanguage.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game {

class GameData;
class PackData;
class LevelData;
class WordData;
class PackProgressDataProvider;

// A map kept in insertion order, as the stored records are.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;
    bool contains(const K& k) const { return find(k) != nullptr; }
    const V* find(const K& k) const {
        for (auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    V* find(const K& k) {
        for (auto& e : entries_)
            if (e.first == k) return &e.second;
        return nullptr;
    }
    // False when the key is present already (nothing changes).
    bool add(const K& k, V v) {
        if (contains(k)) return false;
        entries_.emplace_back(k, std::move(v));
        return true;
    }
    void set(const K& k, V v) {
        if (V* cur = find(k)) *cur = std::move(v);
        else entries_.emplace_back(k, std::move(v));
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class GameProgressData {
public:
    SystemLanguage Language() const { return language; }
    const InsertionOrderedMap<std::int32_t, PackState>& PackNumbersStatesDictionary() const { return packNumbersStatesDictionary; }
    std::int32_t LastPlayedPackNumber() const { return lastPlayedPackNumber; }
    std::int32_t LastPlayedLevelNumber() const { return lastPlayedLevelNumber; }

    bool AddPack(std::int32_t packNumber, PackState state);
    void SetLastPlayedLevelAndPack(std::int32_t packNumber, std::int32_t levelNumber);
    bool PackExist(std::int32_t packNumber) const;
    bool IsOpenedPack(std::int32_t packNumber) const;
    PackState GetPackState(std::int32_t packNumber) const;
    bool TryChangeStateToOpen(std::int32_t packNumber);
    // Reads the pack's stored record through `packs` (so the pack record must have been saved
    // first); false while it still has a level that is not completed, unless the pack is the
    // debug configuration's completed pack (`debugCompletedPack`).
    bool TryChangeStateToComplete(std::int32_t packNumber, PackProgressDataProvider& packs, const GameData& gameData,
                                  std::int32_t debugCompletedPack);
    // Debugging tools only.
    void SetStateMandatory(std::int32_t packNumber, PackState state) { packNumbersStatesDictionary.set(packNumber, state); }

    GameProgressData& FillDataFromGameData(const GameData& gameData);
    // The older edition's levels, counted in one sequence, laid over the packs in order: every
    // pack whose levels all lie within the first `completedLevelsCount` is completed, the next
    // pack is opened, the rest closed.
    GameProgressData& FillDataFromOldData(const GameData& gameData, std::int32_t completedLevelsCount);
    std::string GenerateJsonDataString() const;
    std::string EncodeData() const;
    // Null for empty text, text that is not Base64 or not a JSON object, or a record that does
    // not read (a required member missing or bad).
    static std::unique_ptr<GameProgressData> DecodeData(const std::string& encodedDataString);

    SystemLanguage language = SystemLanguage::English;
    InsertionOrderedMap<std::int32_t, PackState> packNumbersStatesDictionary;
    std::int32_t lastPlayedPackNumber = 1;
    std::int32_t lastPlayedLevelNumber = 1;
};

class PackProgressData {
public:
    SystemLanguage Language() const { return language; }
    std::int32_t PackNumber() const { return packNumber; }
    const InsertionOrderedMap<std::int32_t, LevelState>& LevelNumbersStatesDictionary() const { return levelNumbersStatesDictionary; }

    bool LevelExist(std::int32_t levelNumber) const;
    LevelState GetLevelState(std::int32_t levelNumber) const;
    bool IsOpenedLevel(std::int32_t levelNumber) const;
    bool IsCompletedLevel(std::int32_t levelNumber) const;
    bool IsHaveNotCompletedLevels() const;
    bool AllLevelIsCompleted() const { return !IsHaveNotCompletedLevels(); }
    bool TryChangeStateToOpen(std::int32_t levelNumber);
    bool TryChangeStateToComplete(std::int32_t levelNumber);
    void SetStateMandatory(std::int32_t levelNumber, LevelState levelState);
    bool AddLevel(std::int32_t levelNumber, LevelState state) { return levelNumbersStatesDictionary.add(levelNumber, state); }

    PackProgressData& FillDataFromPackData(const PackData& packData);
    PackProgressData& FillDataFromOldData(const PackData& packData,
                                          InsertionOrderedMap<std::int32_t, LevelState> levelStates);
    std::string GenerateJsonDataString() const;
    std::string EncodeData() const;
    static std::unique_ptr<PackProgressData> DecodeData(const std::string& encodedDataString);

    SystemLanguage language = SystemLanguage::English;
    std::int32_t packNumber = 0;
    InsertionOrderedMap<std::int32_t, LevelState> levelNumbersStatesDictionary;
};

class LevelProgressData {
public:
    SystemLanguage Language() const { return language; }
    std::int32_t PackNumber() const { return packNumber; }
    std::int32_t LevelNumber() const { return levelNumber; }
    // Shared with the board: opening a letter there changes these very objects.
    const std::vector<std::shared_ptr<WordData>>& WordDataList() const { return wordDataList; }
    const std::vector<std::string>& FoundedAdditionalWords() const { return foundedAdditionalWords; }
    bool HintUsed() const { return hintUsed; }

    void AddWord(const std::string& word);
    void RemoveWord(const std::string& word);
    bool HasWord(const std::string& word) const { return words.count(word) != 0; }
    bool TryAddAdditionalWord(const std::string& word);
    void SetHintUsed() { hintUsed = true; }
    void SetOnAllWords(bool isOn);

    LevelProgressData& FillDataFromLevelDataWithLetterStates(const LevelData& levelData, bool allLettersState);
    LevelProgressData& FillDataCompletedLevel(const LevelData& levelData) {
        return FillDataFromLevelDataWithLetterStates(levelData, true);
    }
    std::string GenerateJsonDataString() const;
    std::string EncodeData() const;
    static std::unique_ptr<LevelProgressData> DecodeData(const std::string& encodedDataString);

    SystemLanguage language = SystemLanguage::English;
    std::int32_t packNumber = 0;
    std::int32_t levelNumber = 0;
    std::vector<std::shared_ptr<WordData>> wordDataList;
    std::vector<std::string> foundedAdditionalWords;
    bool hintUsed = false;

private:
    std::set<std::string> words;  // kept in step with wordDataList
};

} // namespace game
