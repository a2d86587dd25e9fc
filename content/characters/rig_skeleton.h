#pragma once
// Where each bone rests for given proportions, and forward kinematics of a
// pose, so clips can be built to put a foot exactly on the ground.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/characters/rig_bone.h"
#include "content/characters/rig_pose.h"
#include "content/characters/rig_proportions.h"

namespace velmora::content {

struct BoneFrame {
    glm::vec3 position{0.0f};  // in the character object's space
    glm::quat rotation{1, 0, 0, 0};
};

class RigSkeleton {
  public:
    explicit RigSkeleton(const RigProportions& proportions = {});

    const RigProportions& proportions() const { return proportions_; }
    // Local rest position of a bone below its parent.
    const glm::vec3& restPosition(RigBone bone) const { return rest_[Index(bone)]; }

    // Every bone's frame in character space for a pose.
    std::array<BoneFrame, kRigBoneCount> Solve(const RigPose& pose) const;
    // Height of the lowest point of a foot's sole (heel or toe), character space.
    float SoleHeight(const std::array<BoneFrame, kRigBoneCount>& frames, RigBone foot) const;

  private:
    RigProportions proportions_;
    std::array<glm::vec3, kRigBoneCount> rest_{};
};

}  // namespace velmora::content
