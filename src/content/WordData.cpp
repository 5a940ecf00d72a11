/*
 * Keeps a word's text and works on the on/off state of its letters, which lives in the shared
 * letter objects, so a change made here shows wherever the same letters are held.
 */
#include "content/WordData.h"

#include "content/LetterData.h"

namespace game {

WordData::WordData(std::vector<std::shared_ptr<LetterData>> l) : letters(std::move(l)) {
    for (auto& letter : letters)
        if (letter) word += letter->Char();
}

bool WordData::AllLettersIsOn() const {
    for (auto& letter : letters)
        if (letter && !letter->IsOn()) return false;
    return true;
}

// Null letters count as neither on nor hidden, so this is 0 exactly when AllLettersIsOn is true.
std::int32_t WordData::GetHidenLettersCount() const {
    std::int32_t n = 0;
    for (auto& letter : letters)
        if (letter && !letter->IsOn()) ++n;
    return n;
}

void WordData::SetStateAllLetters(bool isOn) {
    for (auto& letter : letters)
        if (letter) letter->SetState(isOn);
}

void WordData::CopyLetterFieldsFromOther(const WordData& other) {
    // Letters are matched by position, which means nothing between different words.
    if (word != other.word) return;
    // Equal texts can still split into different letter counts only if a record was built by
    // hand; copy the common part.
    for (std::size_t i = 0; i < letters.size() && i < other.letters.size(); ++i)
        if (letters[i] && other.letters[i]) letters[i]->CopyFieldsFromOther(*other.letters[i]);
}

std::vector<std::string> WordDataExtensions::ToStringList(const std::vector<std::shared_ptr<WordData>>& wordDatas) {
    std::vector<std::string> out;
    out.reserve(wordDatas.size());
    // A null word gives an empty text, so positions in the result match the input.
    for (auto& w : wordDatas) out.push_back(w ? w->Word() : std::string());
    return out;
}

} // namespace game
