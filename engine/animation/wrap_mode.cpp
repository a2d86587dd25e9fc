/*
 * Picks the effective wrap mode and folds an unwrapped running time into the clip's range.
 */
#include "engine/animation/wrap_mode.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

WrapMode ResolveWrapMode(WrapMode state, WrapMode clip) {
    WrapMode mode = state == WrapMode::Default ? clip : state;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

float WrapTime(float time, float length, WrapMode mode) {
    // Also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so -0.5 with length 2 gives -0.5 and is shifted to
            // 1.5.
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One round trip is twice the length: with length 2, time 3 is past the turn and maps
            // to 4 - 3 = 1.
            float t = std::fmod(std::abs(time), 2 * length);
            return t > length ? 2 * length - t : t;
        }
        default:
            return std::clamp(time, 0.0f, length);
    }
}

}  // namespace velmora::engine
