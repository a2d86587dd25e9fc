#pragma once
// Builds the humanoid figure under a character object: a "Rig" tree of named
// bones with their body parts, and a "BoardMount" beside it at the height of
// a hoverboard's deck. Clips of the clip library drive these bones by name.
// Each body part gets its mesh renderer, so the figure is drawn.
#include <array>

#include "content/characters/rig_bone.h"
#include "content/characters/rig_look.h"
#include "content/characters/rig_skeleton.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

struct HumanoidRig {
    std::array<engine::SceneObject*, kRigBoneCount> bones{};
    engine::SceneObject* bone(RigBone b) const { return bones[Index(b)]; }
};

HumanoidRig BuildHumanoidRig(engine::SceneObject& character, const RigSkeleton& skeleton,
                             const RigLook& look = {});

}  // namespace velmora::content
