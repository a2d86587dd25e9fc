#pragma once
// One pose of the rig as clips author it: local Euler degrees per bone plus
// the offsets of the figure and the board from where they rest.
//
// Sign conventions (the character faces +z, its left is -x):
//   x on a limb hanging down: negative swings it forward, positive back;
//     knees bend positive, elbows bend negative; on spine, chest, head:
//     positive leans forward / looks down.
//   z: positive swings a hanging limb towards +x (the right); the left arm
//     goes out sideways with negative z. On the spine positive tilts left.
//   y: positive turns towards +x (the right).
#include <array>
#include <glm/glm.hpp>

#include "content/characters/rig_bone.h"

namespace velmora::content {

struct RigPose {
    std::array<glm::vec3, kRigBoneCount> rotation{};
    glm::vec3 rigOffset{0.0f};
    glm::vec3 boardOffset{0.0f};

    glm::vec3& operator[](RigBone b) { return rotation[Index(b)]; }
    const glm::vec3& operator[](RigBone b) const { return rotation[Index(b)]; }

    // Left and right swapped, as seen in a mirror across the x = 0 plane.
    RigPose Mirrored() const;
    // Straight blend towards `other` by `t` (0: this pose, 1: other).
    RigPose Blend(const RigPose& other, float t) const;
};

}  // namespace velmora::content
