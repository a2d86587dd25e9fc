#include "content/characters/pose_library.h"

#include <array>
#include <cmath>

namespace velmora::content {

namespace {

using B = RigBone;

struct LegKey {
    float thigh, knee, foot;
};

// One leg's stride from its own foot strike (phase 0): the foot stays down
// to toe-off at 0.375, both feet are off the ground until the other strikes
// at 0.5, then the knee folds high as the leg swings through.
constexpr std::array<LegKey, 8> kStride{{
    {-30, 14, -8},   // strike, heel first
    {-14, 30, -2},   // loaded under the body
    {6, 26, 8},      // driving back
    {24, 16, 30},    // toe-off
    {26, 70, 32},    // heel kicks up, the other foot strikes
    {-8, 112, 15},   // passing, knee folded
    {-46, 88, 0},    // knee drive
    {-50, 36, -10},  // reaching for the strike
}};

float Wrap01(float p) { return p - std::floor(p); }

// Smooth sampling of the stride table, looping.
LegKey Stride(float phase) {
    float x = Wrap01(phase) * kStride.size();
    size_t i = static_cast<size_t>(x) % kStride.size();
    size_t j = (i + 1) % kStride.size();
    float u = x - std::floor(x);
    u = u * u * (3 - 2 * u);
    const LegKey& a = kStride[i];
    const LegKey& b = kStride[j];
    return {a.thigh + (b.thigh - a.thigh) * u, a.knee + (b.knee - a.knee) * u,
            a.foot + (b.foot - a.foot) * u};
}

void SetArm(RigPose& p, bool left, float swing, float out, float elbow) {
    float side = left ? -1.0f : 1.0f;
    p[left ? B::UpperArmL : B::UpperArmR] = {swing, 0, side * out};
    p[left ? B::LowerArmL : B::LowerArmR] = {elbow, 0, 0};
}

void SetLeg(RigPose& p, bool left, float thigh, float spread, float knee, float foot) {
    float side = left ? -1.0f : 1.0f;
    p[left ? B::UpperLegL : B::UpperLegR] = {thigh, 0, side * spread};
    p[left ? B::LowerLegL : B::LowerLegR] = {knee, 0, 0};
    p[left ? B::FootL : B::FootR] = {foot, 0, 0};
}

}  // namespace

RigPose StandPose(float breath) {
    RigPose p;
    p[B::Spine] = {2 - 2 * breath, 0, 0};
    p[B::Chest] = {-2 * breath, 0, 0};
    p[B::Head] = {-3, 0, 0};
    SetArm(p, true, 4, 7 + 2 * breath, -12);
    SetArm(p, false, 4, 7 + 2 * breath, -12);
    SetLeg(p, true, -2, 3, 4, -2);
    SetLeg(p, false, 2, 3, 4, -2);
    return p;
}

void SetRunLegs(RigPose& p, float phase) {
    LegKey l = Stride(phase), r = Stride(phase + 0.5f);
    SetLeg(p, true, l.thigh, 2, l.knee, l.foot);
    SetLeg(p, false, r.thigh, 2, r.knee, r.foot);
}

RigPose RunPose(float phase) {
    RigPose p;
    SetRunLegs(p, phase);
    float lt = p[B::UpperLegL].x, rt = p[B::UpperLegR].x;
    // Each arm swings with the opposite thigh; shoulders counter the hips.
    SetArm(p, true, 0.9f * rt + 5, 10, -80 - 0.2f * std::abs(rt));
    SetArm(p, false, 0.9f * lt + 5, 10, -80 - 0.2f * std::abs(lt));
    float hipsYaw = 0.12f * (rt - lt);
    float chestYaw = -0.2f * (rt - lt);
    p[B::Hips] = {0, hipsYaw, 0};
    p[B::Spine] = {10, 0, 0};
    p[B::Chest] = {4, chestYaw, 0};
    p[B::Neck] = {-6, 0, 0};
    p[B::Head] = {-6, -(hipsYaw + chestYaw), 0};
    return p;
}

void HoldMagnet(RigPose& p) {
    p[B::UpperArmR] = {-75, 0, 8};
    p[B::LowerArmR] = {-25, 0, 0};
    p[B::HandR] = {0, 0, -20};
}

RigPose CrouchPose(float d) {
    RigPose p = StandPose();
    p[B::Spine] = {10 + 25 * d, 0, 0};
    p[B::Chest] = {5 * d, 0, 0};
    p[B::Head] = {-15 * d, 0, 0};
    SetArm(p, true, 10 + 35 * d, 12, -20 - 20 * d);
    SetArm(p, false, 10 + 35 * d, 12, -20 - 20 * d);
    SetLeg(p, true, -10 - 60 * d, 4, 15 + 95 * d, -5 - 30 * d);
    SetLeg(p, false, -10 - 60 * d, 4, 15 + 95 * d, -5 - 30 * d);
    return p;
}

RigPose TuckPose() {
    RigPose p;
    p[B::Spine] = {20, 0, 0};
    p[B::Chest] = {8, 0, 0};
    p[B::Head] = {-20, 0, 0};
    SetArm(p, true, -50, 35, -60);
    SetArm(p, false, -50, 35, -60);
    SetLeg(p, true, -95, 6, 120, 15);
    SetLeg(p, false, -85, 6, 110, 15);
    return p;
}

RigPose BallPose() {
    RigPose p;
    p[B::Spine] = {40, 0, 0};
    p[B::Chest] = {25, 0, 0};
    p[B::Neck] = {20, 0, 0};
    p[B::Head] = {25, 0, 0};
    SetArm(p, true, -70, 10, -110);
    SetArm(p, false, -70, 10, -110);
    SetLeg(p, true, -120, 8, 140, 20);
    SetLeg(p, false, -120, 8, 140, 20);
    return p;
}

RigPose BoardPose(float sway, float crouch) {
    RigPose p;
    // Side-on to the run, the head turned back to face it.
    p[B::Hips] = {0, 55, 0};
    p[B::Spine] = {12 + 20 * crouch, -15, 0};
    p[B::Chest] = {6, -15, 0};
    p[B::Neck] = {-5, -10, 0};
    p[B::Head] = {-8, -15, -4 * sway};
    SetArm(p, true, -20, 40 + 8 * sway, -25);
    SetArm(p, false, 15, 35 - 8 * sway, -30);
    float bend = 40 + 60 * crouch;
    SetLeg(p, true, -bend * 0.55f - 10 * sway, 14, bend, -bend * 0.35f);
    SetLeg(p, false, -bend * 0.55f + 10 * sway, 14, bend, -bend * 0.35f);
    // Carving: figure and deck tip together towards the lean.
    p[B::Rig] = {0, 0, 12 * sway};
    p[B::BoardMount] = {0, 0, 8 * sway};
    return p;
}

RigPose RocketPose(float swing) {
    RigPose p;
    p[B::Spine] = {25, 0, 0};
    p[B::Chest] = {8, 0, 0};
    p[B::Neck] = {-15, 0, 0};
    p[B::Head] = {-20, 0, 0};
    SetArm(p, true, -30, 20, -90);  // hands on the straps
    SetArm(p, false, -30, 20, -90);
    SetLeg(p, true, 10 + 12 * swing, 4, 25 + 10 * swing, 30);
    SetLeg(p, false, 10 - 12 * swing, 4, 25 - 10 * swing, 30);
    return p;
}

RigPose BikePose(float bank) {
    RigPose p;
    p.rigOffset = {0, -0.32f, 0};
    p[B::Hips] = {0, 0, 18 * bank};
    p[B::Spine] = {25, 0, 6 * bank};
    p[B::Chest] = {10, 0, 0};
    p[B::Neck] = {-15, 0, -8 * bank};  // the head stays nearer level than the body
    p[B::Head] = {-15, 0, -8 * bank};
    SetArm(p, true, -65, 18, -35);
    SetArm(p, false, -65, 18, -35);
    SetLeg(p, true, -80, 12, 95, 10);
    SetLeg(p, false, -80, 12, 95, 10);
    return p;
}

RigPose FallPose(float kick) {
    RigPose p;
    p[B::Spine] = {-8, 0, 0};
    p[B::Head] = {-12, 0, 0};
    SetArm(p, true, -150 + 20 * kick, 30, -20);
    SetArm(p, false, -150 - 20 * kick, 30, -20);
    SetLeg(p, true, -25 + 25 * kick, 5, 40 - 20 * kick, 10);
    SetLeg(p, false, -25 - 25 * kick, 5, 40 + 20 * kick, 10);
    return p;
}

}  // namespace velmora::content
