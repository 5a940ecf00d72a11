#pragma once
#include "core/EnumNames.h"

namespace game {

// Ways of earning score: a word of the level, or a real word that is not in the level.
enum class ScoreReceivedConditionType { WordInTask = 0, WordNotInTask = 1 };
// Ways of earning hints: the next level opened, a rewarded video watched.
enum class HintReceivedConditionType { OpenNextLevel = 0, AdView = 1 };
enum class RewardCompleteType { Hint = 0 };
enum class ButtonColor { Orange = 0, Brown = 1 };

template <>
struct EnumInfo<ScoreReceivedConditionType> {
    static constexpr std::array<std::pair<std::string_view, ScoreReceivedConditionType>, 2> members{
        {{"WordInTask", ScoreReceivedConditionType::WordInTask},
         {"WordNotInTask", ScoreReceivedConditionType::WordNotInTask}}};
};
template <>
struct EnumInfo<HintReceivedConditionType> {
    static constexpr std::array<std::pair<std::string_view, HintReceivedConditionType>, 2> members{
        {{"OpenNextLevel", HintReceivedConditionType::OpenNextLevel}, {"AdView", HintReceivedConditionType::AdView}}};
};
template <>
struct EnumInfo<RewardCompleteType> {
    static constexpr std::array<std::pair<std::string_view, RewardCompleteType>, 1> members{
        {{"Hint", RewardCompleteType::Hint}}};
};
template <>
struct EnumInfo<ButtonColor> {
    static constexpr std::array<std::pair<std::string_view, ButtonColor>, 2> members{
        {{"Orange", ButtonColor::Orange}, {"Brown", ButtonColor::Brown}}};
};

} // namespace game
