#pragma once
#include "core/EnumNames.h"

namespace game {

// States of a pack and of a level in the progress records; stored by member name.
enum class PackState { Closed = 0, Opened = 1, Completed = 2 };
enum class LevelState { Closed = 0, Opened = 1, Completed = 2 };

template <>
struct EnumInfo<PackState> {
    static constexpr std::array<std::pair<std::string_view, PackState>, 3> members{
        {{"Closed", PackState::Closed}, {"Opened", PackState::Opened}, {"Completed", PackState::Completed}}};
};
template <>
struct EnumInfo<LevelState> {
    static constexpr std::array<std::pair<std::string_view, LevelState>, 3> members{
        {{"Closed", LevelState::Closed}, {"Opened", LevelState::Opened}, {"Completed", LevelState::Completed}}};
};

} // namespace game
