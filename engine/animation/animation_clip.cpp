/*
 * Builds clip data key by key and works out how long the clip lasts. The key helpers find or
 * create the track of a path, then add one key at the same time to each of the vector's three
 * curves. Events are kept sorted by time, so the length calculation reads just the last one.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace velmora::engine {

namespace {
void AddVectorKey(std::array<AnimationCurve, 3>& curves, float time, const glm::vec3& v,
                  CurveInterpolation mode) {
    for (int i = 0; i < 3; ++i) {
        // The mode belongs to the whole curve, not to a key, so the latest call also decides how
        // earlier keys are joined.
        curves[i].SetInterpolation(mode);
        curves[i].AddKey(time, v[i]);
    }
}

float LastKey(const std::array<AnimationCurve, 3>& curves) {
    float t = 0;
    for (auto& c : curves) t = std::max(t, c.duration());
    return t;
}
}  // namespace

float AnimationClip::length() const {
    // SetLength(0) counts as an explicit length; a negative value goes back to the computed one.
    if (length_ >= 0) return length_;
    float t = 0;
    for (auto& b : bones_)
        t = std::max({t, LastKey(b.position), LastKey(b.rotation), LastKey(b.scale)});
    for (auto& p : properties_) t = std::max(t, p.curve.duration());
    if (!events_.empty()) t = std::max(t, events_.back().time);
    return t;
}

BoneTrack& AnimationClip::Bone(std::string_view path) {
    for (auto& b : bones_)
        if (b.path == path) return b;
    // A deque keeps references to existing elements valid on push_back; a vector could move the
    // tracks that callers still hold.
    bones_.push_back(BoneTrack{std::string(path), {}, {}, {}});
    return bones_.back();
}

PropertyTrack& AnimationClip::Property(std::string_view path, std::string_view property) {
    for (auto& p : properties_)
        if (p.path == path && p.property == property) return p;
    properties_.push_back(PropertyTrack{std::string(path), std::string(property), {}});
    return properties_.back();
}

void AnimationClip::AddPositionKey(std::string_view path, float time, const glm::vec3& value,
                                   CurveInterpolation mode) {
    AddVectorKey(Bone(path).position, time, value, mode);
}

void AnimationClip::AddRotationKey(std::string_view path, float time, const glm::vec3& degrees,
                                   CurveInterpolation mode) {
    AddVectorKey(Bone(path).rotation, time, degrees, mode);
}

void AnimationClip::AddScaleKey(std::string_view path, float time, const glm::vec3& value,
                                CurveInterpolation mode) {
    AddVectorKey(Bone(path).scale, time, value, mode);
}

void AnimationClip::AddEvent(float time, std::string method, MethodArg arg) {
    AnimationEvent e{time, std::move(method), std::move(arg)};
    // upper_bound keeps events with equal times in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events_.insert(it, std::move(e));
}

}  // namespace velmora::engine
