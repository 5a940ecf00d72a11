#pragma once
#include <cstdint>
#include <vector>

namespace game {

// Small helpers of level play.
class Utils {
public:
    // Draws `count` numbers without replacement from the pool rangeBegin, ..., count - 1, each
    // at a uniformly random position of what is left (the engine's shared generator). With
    // rangeBegin 0 this is a uniformly random permutation of 0 ... count - 1, which is how the
    // letter set shuffles its cells. A pool smaller than `count` (rangeBegin above 0) or a
    // negative count is a caller's fault: logged, and the result holds only what the pool had.
    static std::vector<std::int32_t> GenerateSequenceOfRandomNumbers(std::int32_t rangeBegin, std::int32_t count);
};

} // namespace game
