#pragma once
#include "content/ConfigEnums.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace game {

class ConfigFieldReader;

using NumberOfScoresDictionary = std::map<ScoreReceivedConditionType, std::int32_t>;
using NumberOfHintsDictionary = std::map<HintReceivedConditionType, std::int32_t>;

// The economy of score and hints. Remote configuration may override the threshold and both
// hint entries (that override lives with the remote-configuration helper, not here).
class AppEconomicsData {
public:
    // Read as stored; users take its absolute value.
    std::int32_t LeftToFindWordsCountForOpenNextLevel() const { return leftToFindWordsCountForOpenNextLevel; }
    const game::NumberOfHintsDictionary& NumberOfHintsDictionary() const { return numberOfHintsDictionary; }

    // 0 without an entry for the condition; else the entry, times the word's character count
    // when `forEachLetter`.
    std::int32_t GetScoresFor(std::string_view word, ScoreReceivedConditionType scoreReceivedCondition,
                              bool forEachLetter) const;

    // The maps are lists of {"key": member name, "value": number}. A hints map without both
    // entries is reported: the hint lookups need both.
    void FillDataFrom(ConfigFieldReader& reader);

    // The shipped values: what a damaged or partial configuration falls back to.
    std::int32_t leftToFindWordsCountForOpenNextLevel = 2;
    game::NumberOfScoresDictionary numberOfScoresDictionary{{ScoreReceivedConditionType::WordInTask, 5},
                                                            {ScoreReceivedConditionType::WordNotInTask, 10}};
    game::NumberOfHintsDictionary numberOfHintsDictionary{{HintReceivedConditionType::OpenNextLevel, 1},
                                                          {HintReceivedConditionType::AdView, 3}};
};

} // namespace game
