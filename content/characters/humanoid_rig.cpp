/*
 * Creates one scene object per bone under the character, each at the skeleton's rest position,
 * then hangs coloured body parts on the bones and calls AttachBodyMeshes. The bones come first
 * because the parts are components on bone objects, and the meshes last, once the parts are filled
 * in. The returned rig holds plain pointers, so it does not keep the bones alive.
 */
#include "content/characters/humanoid_rig.h"

#include "content/characters/body_meshes.h"
#include "content/characters/body_part.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace velmora::content {

namespace {

void AddPart(engine::SceneObject& bone, BodyShape shape, glm::vec3 size, glm::vec3 center,
             glm::u8vec4 color) {
    auto* part = bone.AddComponent<BodyPart>();
    part->shape = shape;
    part->size = size;
    part->center = center;
    part->color = color;
}

// A capsule hanging down the bone from its joint.
void AddLimb(engine::SceneObject& bone, float length, float radius, glm::u8vec4 color) {
    // The capsule is longer than the bone by one radius, half of it past each end, so neighbouring
    // limbs overlap at the joint. Length 0.3 and radius 0.05 give a height of 0.35, from 0.025
    // above the joint to 0.325 below.
    AddPart(bone, BodyShape::Capsule, {2 * radius, length + radius, 2 * radius},
            {0, -length / 2, 0}, color);
}

}  // namespace

HumanoidRig BuildHumanoidRig(engine::SceneObject& character, const RigSkeleton& skeleton,
                             const RigLook& look) {
    const RigProportions& p = skeleton.proportions();
    HumanoidRig rig;
    for (size_t i = 0; i < kRigBoneCount; ++i) {
        RigBone bone = static_cast<RigBone>(i);
        RigBone parent = BoneParent(bone);
        // RigBone::Count stands for "no parent". A parent has to come before its children in
        // RigBone, since rig.bone(parent) is still null until its own turn in the loop.
        engine::SceneObject* under = parent == RigBone::Count ? &character : rig.bone(parent);
        engine::SceneObject* obj = engine::World::CreateObject(std::string(BoneName(bone)), under);
        obj->transform().SetLocalPosition(skeleton.restPosition(bone));
        rig.bones[i] = obj;
    }

    const float t = p.limbThickness;
    const float depth = p.torsoDepth;
    auto& b = rig;
    AddPart(*b.bone(RigBone::Hips), BodyShape::Box, {p.hipWidth + 0.12f * t, 0.16f, depth},
            {0, -0.03f, 0}, look.pants);
    AddPart(*b.bone(RigBone::Spine), BodyShape::Box,
            {p.shoulderWidth * 0.8f, p.spine, depth * 0.95f}, {0, p.spine * 0.45f, 0}, look.shirt);
    AddPart(*b.bone(RigBone::Chest), BodyShape::Box, {p.shoulderWidth, p.chest, depth},
            {0, p.chest * 0.5f, 0}, look.shirt);
    AddPart(*b.bone(RigBone::Neck), BodyShape::Capsule, {0.09f, p.neck + 0.05f, 0.09f},
            {0, p.neck * 0.5f, 0}, look.skin);
    AddPart(*b.bone(RigBone::Head), BodyShape::Sphere, glm::vec3(2 * p.headRadius),
            {0, p.headRadius, 0.01f}, look.skin);
    // The hair is an extra object and is not recorded in rig.bones. Its box spans 1.1 to 2.0 head
    // radii above the head joint, so its top is level with the top of the head sphere.
    engine::SceneObject* hair = engine::World::CreateObject("Hair", b.bone(RigBone::Head));
    AddPart(*hair, BodyShape::Box, {2.1f * p.headRadius, 0.9f * p.headRadius, 2.1f * p.headRadius},
            {0, 1.55f * p.headRadius, -0.02f}, look.hair);

    // Part centres have x = 0, so the same offsets serve both sides.
    for (bool left : {true, false}) {
        auto pick = [&](RigBone l, RigBone r) { return b.bone(left ? l : r); };
        AddLimb(*pick(RigBone::UpperArmL, RigBone::UpperArmR), p.upperArm, 0.05f * t, look.shirt);
        AddLimb(*pick(RigBone::LowerArmL, RigBone::LowerArmR), p.lowerArm, 0.045f * t, look.skin);
        AddPart(*pick(RigBone::HandL, RigBone::HandR), BodyShape::Sphere, glm::vec3(0.09f * t),
                {0, -0.04f, 0}, look.skin);
        AddLimb(*pick(RigBone::UpperLegL, RigBone::UpperLegR), p.upperLeg, 0.075f * t, look.pants);
        AddLimb(*pick(RigBone::LowerLegL, RigBone::LowerLegR), p.lowerLeg, 0.06f * t, look.pants);
        // A quarter of the foot lies behind the ankle and three quarters in front.
        AddPart(*pick(RigBone::FootL, RigBone::FootR), BodyShape::Box,
                {0.11f * t, p.ankleHeight + 0.01f, p.footLength},
                {0, -p.ankleHeight * 0.5f, 0.25f * p.footLength}, look.shoes);
    }
    AttachBodyMeshes(rig);
    return rig;
}

}  // namespace velmora::content
