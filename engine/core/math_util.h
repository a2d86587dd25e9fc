#pragma once
// Small numeric helpers with the game's rounding rule: halves go to the even
// neighbour (2.5 -> 2, 3.5 -> 4).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace velmora::engine {

inline int RoundToInt(double value) {
    double r = std::nearbyint(value);  // the default rounding mode is half-to-even
    if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(r <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}
inline float Round(float value) { return std::nearbyint(value); }
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Plain invariant decimal text of a float: dot separator, up to 7 significant
// digits, no exponent for ordinary magnitudes.
std::string FloatToText(double value);

}  // namespace velmora::engine
