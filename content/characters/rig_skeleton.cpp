/*
 * Turns body measures into rest offsets once, in the constructor, then runs poses through the bone
 * tree. SoleHeight reads the frames that Solve returns, which must come from a skeleton with the
 * same proportions.
 */
#include "content/characters/rig_skeleton.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace velmora::content {

RigSkeleton::RigSkeleton(const RigProportions& p) : proportions_(p) {
    auto set = [&](RigBone b, glm::vec3 v) { rest_[Index(b)] = v; };
    // Splits the spine length between two joints, so the chest still sits p.spine above the hips:
    // 0.04 + 0.10 = 0.14 by default.
    const float spineBase = 0.04f;
    set(RigBone::Rig, {0, 0, 0});
    set(RigBone::Hips, {0, p.hipHeight(), 0});
    set(RigBone::Spine, {0, spineBase, 0});
    set(RigBone::Chest, {0, p.spine - spineBase, 0});
    set(RigBone::Neck, {0, p.chest, 0});
    set(RigBone::Head, {0, p.neck, 0});
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        set(left ? RigBone::UpperArmL : RigBone::UpperArmR,
            {side * p.shoulderWidth / 2, p.shoulderHeight, 0});
        set(left ? RigBone::LowerArmL : RigBone::LowerArmR, {0, -p.upperArm, 0});
        set(left ? RigBone::HandL : RigBone::HandR, {0, -p.lowerArm, 0});
        set(left ? RigBone::UpperLegL : RigBone::UpperLegR, {side * p.hipWidth / 2, 0, 0});
        set(left ? RigBone::LowerLegL : RigBone::LowerLegR, {0, -p.upperLeg, 0});
        set(left ? RigBone::FootL : RigBone::FootR, {0, -p.lowerLeg, 0});
    }
    set(RigBone::BoardMount, {0, p.boardHeight, 0});
}

std::array<BoneFrame, kRigBoneCount> RigSkeleton::Solve(const RigPose& pose) const {
    std::array<BoneFrame, kRigBoneCount> frames{};
    for (size_t i = 0; i < kRigBoneCount; ++i) {
        RigBone bone = static_cast<RigBone>(i);
        glm::vec3 local = rest_[i];
        if (bone == RigBone::Rig) local += pose.rigOffset;
        if (bone == RigBone::BoardMount) local += pose.boardOffset;
        glm::quat rot = engine::Transform::EulerToQuat(pose.rotation[i]);
        RigBone parent = BoneParent(bone);
        // Rig and BoardMount have no parent, so their local values already are in character space.
        if (parent == RigBone::Count) {
            frames[i] = {local, rot};
        } else {
            const BoneFrame& pf = frames[Index(parent)];  // parents come first
            // The parent's rotation comes first in the product, so a child turns about its
            // parent's axes.
            frames[i] = {pf.position + pf.rotation * local, pf.rotation * rot};
        }
    }
    return frames;
}

float RigSkeleton::SoleHeight(const std::array<BoneFrame, kRigBoneCount>& frames,
                              RigBone foot) const {
    const BoneFrame& f = frames[Index(foot)];
    const float len = proportions_.footLength;
    // The ankle stands a quarter of the foot's length ahead of the heel: with 0.22, the heel is
    // 0.055 behind it and the toe 0.165 ahead. Whichever end the tilt puts lower gives the height.
    glm::vec3 heel =
        f.position + f.rotation * glm::vec3(0, -proportions_.ankleHeight, -0.25f * len);
    glm::vec3 toe = f.position + f.rotation * glm::vec3(0, -proportions_.ankleHeight, 0.75f * len);
    return std::min(heel.y, toe.y);
}

}  // namespace velmora::content
