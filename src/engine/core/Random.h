#pragma once
// The one seedable random engine of the program (--seed); every draw of the game comes from it
// so a seeded run replays exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    std::mt19937_64& Generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

Random& MainRandom();

}  // namespace engine
