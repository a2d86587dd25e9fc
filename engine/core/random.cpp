/*
 * Draws integers and floats from one 64-bit Mersenne Twister shared by all callers, so a fixed
 * seed repeats a run only when the draws come in the same order.
 */
#include "engine/core/random.h"

namespace velmora::engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits first keeps the subtraction from overflowing. Range(-2, 3) has span 5,
    // so draw % 5 gives 0 to 4 and the result is -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = Engine()();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace velmora::engine
