/*
 * Builds the rig for two sets of body proportions and checks its bone tree, body parts and resting
 * height, then checks pose mirroring on plain values without a world. In the rig checks
 * MakeCharacter comes first, because it fills the character, rig and skeleton that World and Sole
 * read afterwards.
 */
#include "content/characters/humanoid_rig.h"

#include <gtest/gtest.h>

#include "content/characters/body_part.h"
#include "content/characters/chaser_clip_set.h"
#include "tests/content/characters/rig_test_support.h"

namespace velmora::content {
namespace {

using testing::RigTest;

// Carries a function instead of a value, so each test run makes its own proportions; a captureless
// lambda converts to this pointer as well.
struct Figure {
    const char* name;
    RigProportions (*proportions)();
};

class RigFigures : public RigTest, public ::testing::WithParamInterface<Figure> {};

TEST_P(RigFigures, buildsNamedBoneTreeWithBodyPartsStandingOnTheGround) {
    const RigProportions proportions = GetParam().proportions();
    RigSkeleton skeleton(proportions);
    MakeCharacter(skeleton);
    engine::SceneObject* r = character->FindChild("Rig");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(character->FindChild("BoardMount"), nullptr);
    // The chain the clip paths and the mount tables rely on.
    ASSERT_NE(r->FindChild("Hips"), nullptr);
    EXPECT_NE(
        r->FindChild("Hips")->FindChild("Spine")->FindChild("Chest")->FindChild("Neck")->FindChild(
            "Head"),
        nullptr);
    // Looking a bone up by name and by its index must reach the same object. Body parts are
    // compared both ways, so a missing part fails and so does a stray one on Rig or BoardMount.
    for (size_t i = 0; i < kRigBoneCount; ++i) {
        RigBone bone = static_cast<RigBone>(i);
        engine::SceneObject* obj = character->FindDescendant(BoneName(bone));
        ASSERT_EQ(obj, rig.bone(bone)) << BoneName(bone);
        bool carriesBody = bone != RigBone::Rig && bone != RigBone::BoardMount;
        EXPECT_EQ(obj->GetComponent<BodyPart>() != nullptr, carriesBody) << BoneName(bone);
    }
    // At rest both soles touch the ground and the crown is the figure's height.
    EXPECT_NEAR(Sole(RigBone::FootL), 0.0f, 1e-4f);
    EXPECT_NEAR(Sole(RigBone::FootR), 0.0f, 1e-4f);
    // The Head bone is taken as the bottom of the head, so the crown lies a full diameter above
    // it.
    float crown = World(RigBone::Head).y + 2 * proportions.headRadius;
    EXPECT_NEAR(crown, proportions.height(), 1e-3f);
    EXPECT_LT(World(RigBone::HandL).x, 0.0f);  // the left side is -x
    EXPECT_GT(World(RigBone::HandR).x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Figures, RigFigures,
                         ::testing::Values(Figure{"runner", [] { return RigProportions{}; }},
                                           Figure{"chaser", &ChaserProportions}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mirroring keeps x and negates y and z: {-40, 10, -20} on the left arm becomes {-40, -10, 20} on
// the right. The left arm receives the right one's unset zero, while Spine has no partner and
// flips in place.
TEST(RigPoseTest, mirroringSwapsSidesAndIsItsOwnInverse) {
    RigPose p;
    p[RigBone::UpperArmL] = {-40, 10, -20};
    p[RigBone::Spine] = {5, 12, 7};
    p.rigOffset = {0.3f, 0.1f, 0};
    RigPose m = p.Mirrored();
    EXPECT_EQ(m[RigBone::UpperArmR], glm::vec3(-40, -10, 20));
    EXPECT_EQ(m[RigBone::UpperArmL], glm::vec3(0));
    EXPECT_EQ(m[RigBone::Spine], glm::vec3(5, -12, -7));
    EXPECT_FLOAT_EQ(m.rigOffset.x, -0.3f);
    RigPose back = m.Mirrored();
    EXPECT_EQ(back[RigBone::UpperArmL], p[RigBone::UpperArmL]);
}

}  // namespace
}  // namespace velmora::content
