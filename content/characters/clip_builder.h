#pragma once
// Turns key poses into an engine clip for one skeleton. Every bone of the rig
// gets a track, so a clip started by a hard cut never inherits a limb from
// the clip before. Keys may be grounded: the figure is raised or lowered so
// a chosen foot's sole rests on the ground (or on the board's deck).
#include <memory>
#include <string>
#include <vector>

#include "content/characters/rig_pose.h"
#include "content/characters/rig_skeleton.h"
#include "engine/animation/animation_clip.h"

namespace velmora::content {

enum class Support {
    Free,    // the pose's own rigOffset.y
    Lowest,  // whichever sole is lower
    Left,
    Right,
    Body,  // the lowest part of the whole figure (rolls, lying after a crash)
};

struct KeyOptions {
    Support support = Support::Free;
    float lift = 0;        // sole above the ground (a flight phase, a hop)
    bool onBoard = false;  // the ground is the hoverboard's deck
};

class ClipBuilder {
  public:
    ClipBuilder(const RigSkeleton& skeleton, std::string name, float length, engine::WrapMode mode);

    // `at` runs from 0 to 1 over the clip. A looping clip closes itself with
    // its first key when no key is given at 1.
    ClipBuilder& Key(float at, const RigPose& pose, KeyOptions options = {});
    // Grounded on the lower sole, the usual key.
    ClipBuilder& Grounded(float at, const RigPose& pose, float lift = 0);
    // Straight lines between keys instead of smooth ones: spins whose last
    // key is a full turn on from the first must not slow down at the seam.
    ClipBuilder& Linear() {
        interpolation_ = engine::CurveInterpolation::Linear;
        return *this;
    }

    std::shared_ptr<engine::AnimationClip> Build() const;

    // The figure offset that grounds `pose` as `options` asks.
    static RigPose Ground(const RigSkeleton& skeleton, RigPose pose, const KeyOptions& options);

  private:
    struct KeyPose {
        float at;
        RigPose pose;
    };
    const RigSkeleton& skeleton_;
    std::string name_;
    float length_;
    engine::WrapMode mode_;
    engine::CurveInterpolation interpolation_ = engine::CurveInterpolation::Smooth;
    std::vector<KeyPose> keys_;
};

}  // namespace velmora::content
