// Standing about in the menus, and the start of a run.
#include "content/characters/motions.h"
#include "content/characters/pose_library.h"

namespace velmora::content {

using engine::WrapMode;
using B = RigBone;

ClipPtr IdleClip(const RigSkeleton& s, std::string name, float length) {
    // Breathing, with the weight shifting from foot to foot.
    ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
    for (int i = 0; i < 4; ++i) {
        float shift = (i == 1) ? 1.0f : (i == 3 ? -1.0f : 0.0f);
        RigPose p = StandPose(i % 2 ? 1.0f : 0.0f);
        p.rigOffset.x = 0.02f * shift;
        p[B::Hips].z = -3 * shift;
        p[B::Spine].z = 3 * shift;
        p[B::Head] = {-3, 6 * shift, 2 * shift};
        b.Grounded(i / 4.0f, p);
    }
    return b.Build();
}

ClipPtr WaveClip(const RigSkeleton& s, std::string name, float length) {
    // A big wave to the player, then back to standing.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    b.Grounded(0, StandPose());
    for (int i = 0; i < 4; ++i) {
        RigPose p = StandPose(0.5f);
        p[B::UpperArmR] = {-20, 0, 150};
        p[B::LowerArmR] = {0, 0, (i % 2 ? 30.0f : -20.0f)};
        p[B::Head] = {-8, 10, -5};
        p[B::Spine].z = -4;
        b.Grounded(0.15f + 0.17f * i, p);
    }
    b.Grounded(1, StandPose());
    return b.Build();
}

ClipPtr OhNoClip(const RigSkeleton& s, std::string name, float length) {
    // Spots the chaser over the shoulder, hands to the head, then springs
    // off into the stride the run clip picks up.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    RigPose look = StandPose();
    look[B::Chest].y = -30;
    look[B::Neck].y = -30;
    look[B::Head] = {-5, -60, 0};
    RigPose shock = look;
    shock[B::UpperArmL] = {-130, 0, -55};
    shock[B::UpperArmR] = {-130, 0, 55};
    shock[B::LowerArmL] = shock[B::LowerArmR] = {-110, 0, 0};
    shock[B::Spine].x = -8;
    RigPose set = CrouchPose(0.5f);
    set[B::UpperLegL].x -= 20;
    set[B::UpperArmR].x = -40;
    b.Grounded(0, StandPose());
    b.Grounded(0.2f, look);
    b.Grounded(0.35f, shock, 0.03f);
    b.Grounded(0.6f, shock);
    b.Grounded(0.8f, set);
    b.Key(1, RunPose(0), {Support::Lowest});
    return b.Build();
}

ClipPtr HandsOnHipsIdleClip(const RigSkeleton& s, std::string name, float length) {
    // The chaser waits, fists on hips, rocking on its heels.
    ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
    for (int i = 0; i < 2; ++i) {
        RigPose p = StandPose(static_cast<float>(i));
        p[B::UpperArmL] = {10, 0, -40};
        p[B::UpperArmR] = {10, 0, 40};
        p[B::LowerArmL] = {-20, 0, 80};
        p[B::LowerArmR] = {-20, 0, -80};
        p[B::Spine].x = i ? -4.0f : 2.0f;
        p[B::Head].x = i ? -6.0f : 0.0f;
        b.Grounded(i / 2.0f, p);
    }
    return b.Build();
}

}  // namespace velmora::content
