// Steady running cycles of every stance, and the run-like one-offs.
#include <algorithm>
#include <cmath>

#include "content/characters/motions.h"
#include "content/characters/pose_library.h"

namespace velmora::content {

using engine::WrapMode;
using B = RigBone;

namespace {
constexpr int kStrideKeys = 16;  // fine enough that grounding holds between keys
}

ClipPtr RunClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style) {
    ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
    for (int i = 0; i < kStrideKeys; ++i) {
        float phase = static_cast<float>(i) / kStrideKeys;
        b.Key(phase, CruisePose(style, phase), CruiseSupport(style, phase));
    }
    return b.Build();
}

ClipPtr LookBackClip(const RigSkeleton& s, std::string name, float length, bool left) {
    // The legs keep the stride of the run clip; only the upper body turns,
    // so the cut in and out of the run stays clean.
    const float sign = left ? -1.0f : 1.0f;
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    const MotionStyle foot;
    for (int i = 0; i <= kStrideKeys; ++i) {
        float phase = static_cast<float>(i) / kStrideKeys;
        float turn = std::sin(3.14159265f * std::min(1.0f, phase * 1.25f));  // in, hold, out
        RigPose p = RunPose(phase);
        p[B::Chest].y += sign * 35 * turn;
        p[B::Neck].y += sign * 30 * turn;
        p[B::Head].y += sign * 55 * turn;
        p[B::Head].x -= 8 * turn;
        // The arm on the looking side opens for balance.
        B upper = left ? B::UpperArmL : B::UpperArmR;
        p[upper].z += sign * 25 * turn;
        b.Key(phase, p, CruiseSupport(foot, phase));
    }
    return b.Build();
}

ClipPtr TrampolineClip(const RigSkeleton& s, std::string name, float length) {
    // Bouncing on spring shoes: squat, star in the air, tuck, squat.
    ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
    RigPose star = StandPose();
    star[B::Spine] = {-10, 0, 0};
    star[B::Head] = {-15, 0, 0};
    star[B::UpperArmL] = {-20, 0, -140};
    star[B::UpperArmR] = {-20, 0, 140};
    star[B::UpperLegL] = {-10, 0, -25};
    star[B::UpperLegR] = {-10, 0, 25};
    star[B::FootL] = star[B::FootR] = {35, 0, 0};
    b.Grounded(0, CrouchPose(0.6f));
    b.Key(0.35f, star, {Support::Lowest, 0.35f});
    b.Key(0.65f, TuckPose(), {Support::Lowest, 0.45f});
    b.Key(0.9f, CrouchPose(0.2f), {Support::Lowest, 0.1f});
    return b.Build();
}

ClipPtr BonusLeapClip(const RigSkeleton& s, std::string name, float length) {
    // A joyful split leap as the bonus road opens, landing in stride.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    RigPose leap = RunPose(0.75f);
    leap[B::UpperLegL] = {-80, 0, -4};
    leap[B::LowerLegL] = {10, 0, 0};
    leap[B::UpperLegR] = {45, 0, 4};
    leap[B::LowerLegR] = {40, 0, 0};
    leap[B::UpperArmL] = {-160, 0, -20};
    leap[B::UpperArmR] = {-160, 0, 20};
    leap[B::LowerArmL] = leap[B::LowerArmR] = {-10, 0, 0};
    leap[B::Head] = {-20, 0, 0};
    b.Key(0, RunPose(0.25f), {Support::Lowest});
    b.Key(0.45f, leap, {Support::Lowest, 0.5f});
    b.Key(0.8f, RunPose(0.875f), {Support::Lowest, 0.1f});
    b.Key(1, RunPose(0), {Support::Lowest});
    return b.Build();
}

}  // namespace velmora::content
