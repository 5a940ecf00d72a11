/*
 * Draws numbers in random order by filling a pool and emptying it one random pick at a time.
 */
#include "core/Utils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <string>

namespace game {

std::vector<std::int32_t> Utils::GenerateSequenceOfRandomNumbers(std::int32_t rangeBegin, std::int32_t count) {
    std::vector<std::int32_t> result;
    if (count <= 0) {
        if (count < 0) engine::Log::error("GenerateSequenceOfRandomNumbers: negative count " + std::to_string(count));
        return result;
    }
    std::vector<std::int32_t> pool;
    // count is also the exclusive upper bound: rangeBegin 2 and count 5 give 2, 3, 4, which is two
    // short and gets logged.
    for (std::int32_t n = rangeBegin; n < count; ++n) pool.push_back(n);
    if (static_cast<std::int32_t>(pool.size()) < count)
        engine::Log::error("GenerateSequenceOfRandomNumbers: the pool " + std::to_string(rangeBegin) + ".." +
                           std::to_string(count - 1) + " holds fewer than " + std::to_string(count) +
                           " numbers; returning the " + std::to_string(pool.size()) + " it has");
    result.reserve(pool.size());
    auto& random = engine::Random::shared();
    while (!pool.empty()) {
        // The pick is used as an index, so the code relies on range() excluding its upper bound.
        // Erasing the pick prevents repeats and ends the loop.
        const int at = random.range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    return result;
}

} // namespace game
