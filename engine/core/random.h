#pragma once
// The game's random source. Integer draws exclude the upper bound, real draws
// include both bounds; an empty integer range returns its lower bound.
#include <cstdint>
#include <random>

namespace velmora::engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]

  private:
    static std::mt19937_64& Engine();
};

}  // namespace velmora::engine
