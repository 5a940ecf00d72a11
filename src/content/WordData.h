#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class LetterData;

// One word of a level during play. Shared like its letters: the progress record and the word
// list hold the same WordData.
class WordData {
public:
    // Keeps the given letter objects themselves (not copies), in order; `word` is their
    // characters joined.
    explicit WordData(std::vector<std::shared_ptr<LetterData>> letters);

    const std::vector<std::shared_ptr<LetterData>>& Letters() const { return letters; }
    const std::string& Word() const { return word; }
    bool DescriptionViewed() const { return descriptionViewed; }
    // True for a word without letters.
    bool AllLettersIsOn() const;

    std::int32_t GetHidenLettersCount() const;
    void SetStateAllLetters(bool isOn);
    void SetDescriptionViewed(bool isViewed) { descriptionViewed = isViewed; }
    // Only between equal words: copies each letter's fields from the letter at the same position.
    void CopyLetterFieldsFromOther(const WordData& wordData);

    // Equal words are equal records; the letter states take no part.
    bool operator==(const WordData& other) const { return word == other.word; }

private:
    std::vector<std::shared_ptr<LetterData>> letters;
    std::string word;
    bool descriptionViewed = false;
};

class WordDataExtensions {
public:
    static std::vector<std::string> ToStringList(const std::vector<std::shared_ptr<WordData>>& wordDatas);
};

} // namespace game
