/*
 * Turns a word into its letter cells, or into plain one-character strings, with all splitting left
 * to Utf8Text so that a position counts characters rather than bytes.
 */
#include "content/LetterData.h"

#include "content/Utf8Text.h"
#include "engine/core/Log.h"

namespace game {

LetterData::LetterData(std::string letter, bool on, std::int32_t i) : char_(std::move(letter)), isOn(on), index(i) {}

std::vector<std::shared_ptr<LetterData>> LetterData::CreateLettersListFromString(std::string_view word,
                                                                                 const std::vector<bool>& states) {
    auto chars = Utf8Text::SplitCharacters(word);
    // Surplus states are ignored without a report: two letters with three states use the first
    // two.
    if (states.size() < chars.size())
        engine::Log::error("CreateLettersListFromString: " + std::to_string(states.size()) + " states for the " +
                           std::to_string(chars.size()) + " letters of '" + std::string(word) +
                           "'; the missing letters start hidden");
    std::vector<std::shared_ptr<LetterData>> out;
    out.reserve(chars.size());
    // Testing i against the size first keeps states[i] in range, so three letters with the states
    // {true} come out on, off, off, with the indexes 0, 1, 2.
    for (std::size_t i = 0; i < chars.size(); ++i)
        out.push_back(std::make_shared<LetterData>(std::move(chars[i]), i < states.size() && states[i],
                                                   static_cast<std::int32_t>(i)));
    return out;
}

std::vector<std::shared_ptr<LetterData>> LetterData::CreateLettersListFromStringAllStates(std::string_view word,
                                                                                          bool state) {
    return CreateLettersListFromString(word, std::vector<bool>(Utf8Text::CharacterCount(word), state));
}

std::vector<std::string> LetterData::CreateLettersStringListFromString(std::string_view letters) {
    return Utf8Text::SplitCharacters(letters);
}

} // namespace game
