/*
 * Answers what a bone is called, what it hangs from and which bone is its mirror twin, all from
 * one constant table read at the bone's enum value.
 */
#include "content/characters/rig_bone.h"

namespace velmora::content {

namespace {
struct BoneInfo {
    std::string_view name;
    RigBone parent;
    RigBone mirror;
};

using B = RigBone;
// Rows must keep the order of the RigBone enumerators, because the lookups index by enum value.
// Left and right rows name each other, so mirroring twice returns the first bone. Count has no row
// and must not be looked up.
constexpr std::array<BoneInfo, kRigBoneCount> kBones{{
    {"Rig", B::Count, B::Rig},
    {"Hips", B::Rig, B::Hips},
    {"Spine", B::Hips, B::Spine},
    {"Chest", B::Spine, B::Chest},
    {"Neck", B::Chest, B::Neck},
    {"Head", B::Neck, B::Head},
    {"UpperArmL", B::Chest, B::UpperArmR},
    {"LowerArmL", B::UpperArmL, B::LowerArmR},
    {"HandL", B::LowerArmL, B::HandR},
    {"UpperArmR", B::Chest, B::UpperArmL},
    {"LowerArmR", B::UpperArmR, B::LowerArmL},
    {"HandR", B::LowerArmR, B::HandL},
    {"UpperLegL", B::Hips, B::UpperLegR},
    {"LowerLegL", B::UpperLegL, B::LowerLegR},
    {"FootL", B::LowerLegL, B::FootR},
    {"UpperLegR", B::Hips, B::UpperLegL},
    {"LowerLegR", B::UpperLegR, B::LowerLegL},
    {"FootR", B::LowerLegR, B::FootL},
    {"BoardMount", B::Count, B::BoardMount},
}};
}  // namespace

std::string_view BoneName(RigBone bone) { return kBones[Index(bone)].name; }
RigBone BoneParent(RigBone bone) { return kBones[Index(bone)].parent; }
RigBone MirrorBone(RigBone bone) { return kBones[Index(bone)].mirror; }

}  // namespace velmora::content
