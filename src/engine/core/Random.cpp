/*
 * Draws numbers from a seedable generator. An empty range returns its minimum without drawing,
 * which leaves the sequence unmoved.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 6) gives 0 to 5.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(gen_));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

float Random::Value() { return Range(0.0f, 1.0f); }

Random& MainRandom() {
    // Seeded from random_device on first use, until Seed is called.
    static Random r;
    return r;
}

}  // namespace engine
