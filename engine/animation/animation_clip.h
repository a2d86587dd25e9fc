#pragma once
// Keyframed motion of a named object and its named children ("bones").
// Clips are shared, immutable once built: hold them by shared_ptr<const>.
#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/wrap_mode.h"

namespace velmora::engine {

// Channels of one bone. A path "" is the animated object itself; "A/B" walks
// direct children by name; a bare name is searched depth-first below it.
// Empty curves leave their channel alone.
struct BoneTrack {
    std::string path;
    std::array<AnimationCurve, 3> position;
    std::array<AnimationCurve, 3> rotation;  // local Euler degrees
    std::array<AnimationCurve, 3> scale;
};

// A float on a named property: "active" (the object's own flag, on above
// 0.5), "localPosition.x" .. "localScale.z", or a property registered with
// AnimatedProperties by a component of the target object (UI alpha, colours).
struct PropertyTrack {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Default)
        : name_(std::move(name)), wrapMode_(wrapMode) {}

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Set explicitly, or else the time of the last key of any curve or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Track of a path, created on first use. References stay valid as
    // more tracks are added.
    BoneTrack& Bone(std::string_view path);
    PropertyTrack& Property(std::string_view path, std::string_view property);

    // Key helpers for whole vectors.
    void AddPositionKey(std::string_view path, float time, const glm::vec3& value,
                        CurveInterpolation mode = CurveInterpolation::Linear);
    void AddRotationKey(std::string_view path, float time, const glm::vec3& degrees,
                        CurveInterpolation mode = CurveInterpolation::Linear);
    void AddScaleKey(std::string_view path, float time, const glm::vec3& value,
                     CurveInterpolation mode = CurveInterpolation::Linear);

    void AddEvent(float time, std::string method, MethodArg arg = {});

    const std::deque<BoneTrack>& bones() const { return bones_; }
    const std::deque<PropertyTrack>& properties() const { return properties_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    std::string name_;
    WrapMode wrapMode_;
    float length_ = -1;
    std::deque<BoneTrack> bones_;
    std::deque<PropertyTrack> properties_;
    std::vector<AnimationEvent> events_;
};

}  // namespace velmora::engine
