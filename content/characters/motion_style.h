#pragma once
// What a runner stands on (or hangs from) and whether it holds the magnet:
// the same move looks different on foot, on the hoverboard, in the jetpack
// and on the hoverbike.
#include "content/characters/clip_builder.h"
#include "content/characters/rig_pose.h"

namespace velmora::content {

enum class Stance { Foot, Board, Rocket, Bike };

struct MotionStyle {
    Stance stance = Stance::Foot;
    bool magnet = false;
};

// The steady pose of a stance at a cycle phase (the run of that stance).
RigPose CruisePose(const MotionStyle& style, float phase);
// How a key of that stance meets the ground.
KeyOptions CruiseSupport(const MotionStyle& style, float phase);
// The magnet hand, when the style holds one.
RigPose WithMagnet(RigPose pose, const MotionStyle& style);

}  // namespace velmora::content
