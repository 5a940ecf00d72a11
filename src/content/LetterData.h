#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One letter cell of a word during play. The objects are shared: a level's progress record,
// its word list and its letter cells hold the same LetterData, so opening a letter anywhere is
// seen (and saved) everywhere.
class LetterData {
public:
    LetterData(std::string letter, bool isOn, std::int32_t index);
    LetterData(const LetterData& other) = default;
    LetterData& operator=(const LetterData& other) = default;

    const std::string& Char() const { return char_; }
    bool IsOn() const { return isOn; }
    std::int32_t Index() const { return index; }

    void CopyFieldsFromOther(const LetterData& letterData) { *this = letterData; }
    void SetState(bool on) { isOn = on; }

    // One new letter per character of `word`, index = position, isOn = states[position]. A
    // state list shorter than the word is a caller's fault: logged, the missing states are off.
    static std::vector<std::shared_ptr<LetterData>> CreateLettersListFromString(std::string_view word,
                                                                                const std::vector<bool>& states);
    static std::vector<std::shared_ptr<LetterData>> CreateLettersListFromStringAllStates(std::string_view word,
                                                                                         bool state);
    // The characters of `letters` as one-character texts, in order.
    static std::vector<std::string> CreateLettersStringListFromString(std::string_view letters);

private:
    std::string char_;  // the record's `char` field (a keyword here): one character
    bool isOn = false;
    std::int32_t index = 0;
};

} // namespace game
