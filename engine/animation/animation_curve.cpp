/*
 * Stores keys sorted by time, one per time, and reads values between them. Evaluate clamps outside
 * the key range, finds the two keys around the time and blends them by the curve's mode. Only the
 * smooth mode uses Tangent, which derives slopes from neighbouring keys on each call.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace velmora::engine {

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
        return;
    }
    keys_.insert(it, Keyframe{time, value});
}

// Slope at a key from its neighbours (non-uniform Catmull-Rom).
float AnimationCurve::Tangent(size_t i) const {
    const size_t n = keys_.size();
    if (n < 2) return 0;
    if (i > 0 && i + 1 < n) {
        float dt = keys_[i + 1].time - keys_[i - 1].time;
        return dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
    }
    // Both end keys get the same slope. With keys (0, 0), (1, 2), (2, -2), (3, 0) the gap across
    // the seam is 1 + 1 = 2 and the slope (2 - -2) / 2 = 2.
    if (loopTangents_ && n > 2 && keys_.front().value == keys_.back().value) {
        // The seam: the key before the last and the key after the first.
        const Keyframe& before = keys_[n - 2];
        const Keyframe& after = keys_[1];
        float dt = (keys_[n - 1].time - before.time) + (after.time - keys_[0].time);
        return dt > 0 ? (after.value - before.value) / dt : 0;
    }
    // Open ends ease in and out: a clip starts and stops at rest.
    return 0;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two clamps above ensure a key on either side, so i0 and i1 are valid indices. A time
    // exactly on an inner key makes that key i0, with u at 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    size_t i1 = static_cast<size_t>(next - keys_.begin());
    size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    switch (interpolation_) {
        case CurveInterpolation::Step:
            return a.value;
        case CurveInterpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case CurveInterpolation::Smooth: {
            float u2 = u * u, u3 = u2 * u;
            float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
            float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            // Tangents are in value per second, so span scales them to the 0 to 1 range of u. At u
            // = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
            return h00 * a.value + h10 * span * Tangent(i0) + h01 * b.value +
                   h11 * span * Tangent(i1);
        }
    }
    return a.value;
}

}  // namespace velmora::engine
