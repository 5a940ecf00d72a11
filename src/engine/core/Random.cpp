/*
 * Draws all its numbers from one Mersenne Twister, so the same seed and the same order of calls
 * repeat a sequence.
 */
#include "engine/core/Random.h"

namespace engine {

Random& Random::shared() {
    static Random r;
    return r;
}

// gen_ is built from seed_, so seed_ must stay declared before it.
Random::Random() : seed_(std::random_device{}()), gen_(seed_) {}

void Random::seed(std::uint64_t value) {
    seed_ = value;
    gen_.seed(value);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

float Random::value() { return range(0.0f, 1.0f); }

} // namespace engine
