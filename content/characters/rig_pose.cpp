/*
 * Mirrors and blends poses bone by bone into a new pose, leaving the inputs unchanged.
 */
#include "content/characters/rig_pose.h"

namespace velmora::content {

namespace {
// A reflection across x = 0 keeps turns about x and reverses those about y and z.
glm::vec3 MirrorEuler(glm::vec3 e) { return {e.x, -e.y, -e.z}; }
glm::vec3 MirrorOffset(glm::vec3 p) { return {-p.x, p.y, p.z}; }
}  // namespace

RigPose RigPose::Mirrored() const {
    RigPose out;
    for (size_t i = 0; i < kRigBoneCount; ++i) {
        RigBone bone = static_cast<RigBone>(i);
        out[MirrorBone(bone)] = MirrorEuler(rotation[i]);
    }
    out.rigOffset = MirrorOffset(rigOffset);
    out.boardOffset = MirrorOffset(boardOffset);
    return out;
}

// Angles mix as plain numbers, not along the shorter arc: halfway from 170 to -170 is 0, not 180.
// t is not clamped.
RigPose RigPose::Blend(const RigPose& other, float t) const {
    RigPose out;
    for (size_t i = 0; i < kRigBoneCount; ++i)
        out.rotation[i] = glm::mix(rotation[i], other.rotation[i], t);
    out.rigOffset = glm::mix(rigOffset, other.rigOffset, t);
    out.boardOffset = glm::mix(boardOffset, other.boardOffset, t);
    return out;
}

}  // namespace velmora::content
