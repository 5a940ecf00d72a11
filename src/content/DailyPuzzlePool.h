#pragma once
#include "core/SystemLanguage.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class LevelData;

// The daily puzzle's levels of one language, in the pool's calendar order (place 1 first): the
// packaged folder "content/<language id>/daily", read from its archive when the build made one,
// else from its level files. The generator orders the pool so that no word comes back within a
// week of places; the day's place is DailyPuzzleData::PuzzleIndex. A level that cannot be
// played is reported (one error line) and left out; the rest keep their order.
class DailyPuzzlePool {
public:
    using Levels = std::vector<std::shared_ptr<const LevelData>>;

    static Levels Load(SystemLanguage language);
    static Levels LoadFromFolder(const std::string& dailyFolder);
};

} // namespace game
