/*
 * Turns a stance and a cycle phase into the steady pose and the ground options for a key.
 * CruisePose and CruiseSupport must get the same phase, or the stride's lift would not match its
 * legs.
 */
#include "content/characters/motion_style.h"

#include <cmath>

#include "content/characters/pose_library.h"

namespace velmora::content {

namespace {
constexpr float kTau = 6.2831853f;
// Height of the flight phase of the stride (toe-off at 0.375, the other
// foot down at 0.5), 0 while a foot is down.
float FlightLift(float phase) {
    // Phases 0.4375 and 0.9375 both give p = 0.875, the peak lift of 0.035.
    float p = phase * 2 - std::floor(phase * 2);  // both steps alike
    if (p <= 0.75f) return 0;
    return 0.035f * std::sin(3.14159265f * (p - 0.75f) / 0.25f);
}
}  // namespace

RigPose WithMagnet(RigPose pose, const MotionStyle& style) {
    if (style.magnet) HoldMagnet(pose);
    return pose;
}

// The board, rocket and bike waves run whole periods per cycle, so phase 1 meets phase 0. The
// magnet comes last, to change the finished pose.
RigPose CruisePose(const MotionStyle& style, float phase) {
    float wave = std::sin(kTau * phase);
    RigPose p;
    switch (style.stance) {
        case Stance::Foot:
            p = RunPose(phase);
            break;
        case Stance::Board:
            p = BoardPose(0.35f * wave, 0.3f + 0.08f * std::cos(2 * kTau * phase));
            break;
        case Stance::Rocket:
            p = RocketPose(wave);
            p.rigOffset.y = 0.03f * std::sin(2 * kTau * phase);
            break;
        case Stance::Bike:
            p = BikePose(0.12f * wave);
            p.rigOffset.y += 0.015f * std::sin(2 * kTau * phase);
            break;
    }
    return WithMagnet(p, style);
}

KeyOptions CruiseSupport(const MotionStyle& style, float phase) {
    switch (style.stance) {
        case Stance::Foot:
            return {Support::Lowest, FlightLift(phase), false};
        case Stance::Board:
            return {Support::Lowest, 0, true};
        default:
            return {};
    }
}

}  // namespace velmora::content
