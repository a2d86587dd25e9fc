#pragma once
// The bones of the humanoid rig, in parent-before-child order. Their names
// are the child object names clips and mount tables look up.
#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::content {

enum class RigBone {
    Rig,  // root of the figure below the character object; clips move it for bob and crouch
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    BoardMount,  // under the feet, beside the figure so crouching never sinks the board
    Count,
};

inline constexpr size_t kRigBoneCount = static_cast<size_t>(RigBone::Count);

inline constexpr size_t Index(RigBone bone) { return static_cast<size_t>(bone); }

std::string_view BoneName(RigBone bone);
// The parent bone, or Count for bones directly under the character object.
RigBone BoneParent(RigBone bone);
// The same bone on the other side (itself for centre bones).
RigBone MirrorBone(RigBone bone);

}  // namespace velmora::content
