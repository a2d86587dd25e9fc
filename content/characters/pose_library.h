#pragma once
// The key poses the clip library is made of. Phases run 0..1 over a cycle.
#include "content/characters/rig_pose.h"

namespace velmora::content {

// Relaxed standing; `breath` 0..1 lifts the chest a little.
RigPose StandPose(float breath = 0);
// Running stride: the left foot strikes at phase 0, the right at 0.5.
RigPose RunPose(float phase);
// Legs of the stride only, over an existing upper body.
void SetRunLegs(RigPose& pose, float phase);
// Right arm held forward with the magnet up.
void HoldMagnet(RigPose& pose);
// Knees bent, arms back, ready to spring (0: standing, 1: deepest).
RigPose CrouchPose(float depth);
// Knees to the chest at the top of a jump.
RigPose TuckPose();
// Curled up for a roll.
RigPose BallPose();
// Riding the hoverboard: side-on stance, knees bent; `sway` 1 leans left,
// -1 right; `crouch` 0..1 bends deeper. The stance is not symmetric, so
// board poses are never mirrored.
RigPose BoardPose(float sway, float crouch = 0.3f);
// Hanging in the jetpack's straps; `swing` -1..1 moves the legs.
RigPose RocketPose(float swing);
// Seated on the hoverbike, hands on the bars; `bank` 1 leans left, -1 right.
RigPose BikePose(float bank);
// Arms thrown up, legs kicking: falling (`kick` -1..1).
RigPose FallPose(float kick);

}  // namespace velmora::content
