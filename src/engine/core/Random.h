#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one shared random number generator of the game.
// Seeded from the command line (--seed) or by tests so runs can be replayed.
class Random {
public:
    static Random& shared();

    void seed(std::uint64_t value);
    std::uint64_t currentSeed() const { return seed_; }

    // [minInclusive, maxExclusive), like the engine's integer range; returns min when empty.
    int range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive] for floats.
    float range(float minInclusive, float maxInclusive);
    // [0, 1]
    float value();
    std::mt19937_64& generator() { return gen_; }

private:
    Random();
    std::uint64_t seed_;
    std::mt19937_64 gen_;
};

} // namespace engine
