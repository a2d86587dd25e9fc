#pragma once
// A float over time, given by keyframes. Clips hold one per animated channel.
#include <cstddef>
#include <vector>

namespace velmora::engine {

enum class CurveInterpolation {
    Step,    // hold each key's value until the next key
    Linear,  // straight lines between keys
    Smooth,  // cubic through the keys (Catmull-Rom tangents), for natural motion
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(CurveInterpolation interpolation) : interpolation_(interpolation) {}

    // Inserts in time order; a key at an existing time replaces its value.
    void AddKey(float time, float value);
    void Clear() { keys_.clear(); }
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

    CurveInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(CurveInterpolation mode) { interpolation_ = mode; }
    // For looping clips whose first and last keys match: the end tangents
    // look across the seam so the motion does not pause there.
    void SetLoopTangents(bool value) { loopTangents_ = value; }

    // Before the first key: its value; after the last: the last value.
    float Evaluate(float time) const;

  private:
    float Tangent(size_t index) const;

    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Linear;
    bool loopTangents_ = false;
};

}  // namespace velmora::engine
