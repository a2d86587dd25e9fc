/*
 * Checks the hero's and the chaser's animation clips, both as data and as poses on a real
 * skeleton. Each test builds a clip set from a skeleton; those that look at poses also make a
 * character, add the set to its animation, pose it at a chosen time and measure where the bones
 * end up in the world. Clips must be added before they are posed, because posing looks them up by
 * name. The limits are tolerances on shape and timing, so clips can be reworked within them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/characters/chaser_clip_set.h"
#include "content/characters/hero_clip_set.h"
#include "tests/content/characters/rig_test_support.h"

namespace velmora::content {
namespace {

using engine::WrapMode;
using testing::RigTest;

TEST_F(RigTest, heroClipSetCoversEveryClipFieldWithUniqueNamesAndSoundPoses) {
    RigSkeleton skeleton;
    engine::Animation* anim = MakeCharacter(skeleton);
    HeroClipSet set = BuildHeroClips(skeleton);
    std::vector<ClipPtr> all = set.All();
    // 46 single clips; lists: 4 jumps x 2, 4 sneaker jumps, 4 rolls x 2, 4 bike moves x 2.
    EXPECT_EQ(all.size(), 46u + 28u);
    // Names must be unique because the animation finds its clips by name; insert returns false in
    // its second member for a name already seen.
    std::set<std::string> names;
    for (const ClipPtr& c : all) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(names.insert(c->name()).second) << "duplicate " << c->name();
    }
    // A sample of the list fields, since an empty list would add nothing to the names checked
    // above.
    for (const auto* list : {&set.aniJumpNormal, &set.aniJumpPower, &set.aniDownSkis,
                             &set.aniLeftCable, &set.aniRightCableMagnet})
        EXPECT_FALSE(list->empty());
    set.AddTo(*anim);
    // Every clip must have arrived as an entry of its own.
    EXPECT_EQ(anim->clipCount(), all.size());
    ExpectSoundPoses(*anim, all);
}

// Wrap modes and shown durations at the speeds the run plays each group.
TEST_F(RigTest, clipLengthsAndWrapModesFitHowTheRunPlaysThem) {
    RigSkeleton skeleton;
    HeroClipSet set = BuildHeroClips(skeleton);
    // One row for each clip checked: the playback speed, the expected wrap mode and the allowed
    // time on screen for a single pass.
    struct Case {
        ClipPtr clip;
        float speed;
        WrapMode mode;
        float minShown, maxShown;  // seconds on screen
    };
    const Case cases[] = {
        {set.aniRunNormal, 1.75f, WrapMode::Loop, 0.45f, 0.8f},
        {set.aniRunSkisMagnet, 1.75f, WrapMode::Loop, 0.45f, 0.8f},
        {set.aniJumpNormal[1], 5.25f, WrapMode::Once, 0.35f, 0.7f},
        {set.aniJumpPower[0], 6.0f, WrapMode::Loop, 0.3f, 0.7f},
        {set.aniDownNormal[0], 3.0f, WrapMode::Once, 0.5f, 0.9f},
        {set.aniLeftNormal, 2.25f, WrapMode::Once, 0.2f, 0.45f},
        {set.aniRightSkisWall, 3.0f, WrapMode::Once, 0.3f, 0.8f},
        {set.aniDieCatch, 3.0f, WrapMode::Once, 0.7f, 1.5f},
        {set.aniDriver, 1.75f, WrapMode::Loop, 0.8f, 1.6f},
        {set.aniSideLeft, 3.0f, WrapMode::Once, 0.45f, 0.8f},
        {set.aniIdleMenu, 1.0f, WrapMode::Loop, 2.0f, 4.0f},
        {set.aniOhNoMenu, 1.0f, WrapMode::Once, 1.0f, 2.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clip->wrapMode(), c.mode) << c.clip->name();
        // Playing faster shortens the time on screen. At speed 1.75, the 0.45 to 0.8 seconds
        // allowed for the normal run mean a clip between 0.7875 and 1.4 seconds long.
        float shown = c.clip->length() / c.speed;
        EXPECT_GE(shown, c.minShown) << c.clip->name();
        EXPECT_LE(shown, c.maxShown) << c.clip->name();
    }
}

// Actions that hand back to the run end in the stride's first pose, so the
// cut back to the run clip does not jump.
TEST_F(RigTest, actionsThatReturnToTheRunEndInItsFirstPose) {
    RigSkeleton skeleton;
    engine::Animation* anim = MakeCharacter(skeleton);
    HeroClipSet set = BuildHeroClips(skeleton);
    set.AddTo(*anim);
    // Takes the world position of every bone in the current pose. It returns a copy, so the
    // reference pose survives the later calls to PoseAt.
    auto snapshot = [&] {
        std::vector<glm::vec3> out;
        for (size_t i = 0; i < kRigBoneCount; ++i) out.push_back(World(static_cast<RigBone>(i)));
        return out;
    };
    // Actions on the board are held against the board stride and those on foot against the plain
    // run, each at time 0, where the run clip starts.
    PoseAt(*anim, "runSkis", 0);
    auto board = snapshot();
    for (const char* name :
         {"moveSkisLeft", "moveSkisRight", "downSkis", "downSkis2", "wallLeftSkis", "callSkis"}) {
        // Posed at exactly the clip's length, the last moment before the run takes over.
        PoseAt(*anim, name, anim->GetState(name)->length());
        auto end = snapshot();
        for (size_t i = 0; i < kRigBoneCount; ++i)
            EXPECT_LT(glm::length(end[i] - board[i]), 0.03f)
                << name << " " << BoneName(static_cast<RigBone>(i));
    }
    PoseAt(*anim, "runNormal", 0);
    auto run = snapshot();
    for (const char* name : {"downNormal", "downNormal2", "moveNormalLeft", "moveNormalRight",
                             "seeSideLeft", "seeSideRight", "balloonDown", "runBonus"}) {
        PoseAt(*anim, name, anim->GetState(name)->length());
        auto end = snapshot();
        for (size_t i = 0; i < kRigBoneCount; ++i)
            EXPECT_LT(glm::length(end[i] - run[i]), 0.02f)
                << name << " " << BoneName(static_cast<RigBone>(i));
    }
}

TEST_F(RigTest, sideMovesLeanTowardsTheirSideAndWallRidesHugTheirWall) {
    RigSkeleton skeleton;
    engine::Animation* anim = MakeCharacter(skeleton);
    HeroClipSet set = BuildHeroClips(skeleton);
    set.AddTo(*anim);
    // Head against the feet: how far the figure leans out over its base.
    auto lean = [&] {
        // Measured from the midpoint between the feet, so a sideways shift of the whole figure
        // does not count as a lean. Negative x is left.
        return World(RigBone::Head).x - (World(RigBone::FootL).x + World(RigBone::FootR).x) / 2;
    };
    for (auto [left, right] : {std::pair{"moveNormalLeft", "moveNormalRight"},
                               {"moveSkisMagnetLeft", "moveSkisMagnetRight"},
                               {"moveRocketLeft", "moveRocketRight"},
                               {"moveCableLeft", "moveCableRight"},
                               {"moveCableMagnetLeft2", "moveCableMagnetRight2"}}) {
        // A little before halfway, when the lean should be well under way. The time comes from the
        // left clip and is used for the right one too.
        float mid = anim->GetState(left)->length() * 0.45f;
        PoseAt(*anim, left, mid);
        float leanLeft = lean();
        PoseAt(*anim, right, mid);
        float leanRight = lean();
        // The board stance stands side-on, so its lean starts off centre.
        PoseAt(*anim, left, 0);
        // The left clip's first pose is the zero point for both sides. With an upright of 0.1, for
        // example, the left lean must fall below 0.05 and the right one rise above 0.15.
        float upright = lean();
        EXPECT_LT(leanLeft - upright, -0.05f) << left;
        EXPECT_GT(leanRight - upright, 0.05f) << right;
    }
    for (auto [left, right] : {std::pair{"wallLeftSkis", "wallRightSkis"},
                               {"wallLeftSkisMagnet", "wallRightSkisMagnet"}}) {
        PoseAt(*anim, left, anim->GetState(left)->length() * 0.5f);
        float boardLeft = World(RigBone::BoardMount).x;
        PoseAt(*anim, right, anim->GetState(right)->length() * 0.5f);
        EXPECT_LT(boardLeft, -0.1f) << left;
        // The two wall rides must mirror each other: a board at -0.4 on the left has to be at 0.4
        // on the right, to within 0.0001.
        EXPECT_NEAR(World(RigBone::BoardMount).x, -boardLeft, 1e-4f) << right;
    }
}

TEST_F(RigTest, chaserClipsGroundTheHeavierBuildAndLoopWhereTheyRepeat) {
    // Clips are built for the skeleton they are given, so the chaser's proportions have to go in
    // here, before the character and its clips are made.
    RigSkeleton skeleton(ChaserProportions());
    engine::Animation* anim = MakeCharacter(skeleton, "Police");
    ChaserClipSet set = BuildChaserClips(skeleton);
    set.AddTo(*anim);
    EXPECT_EQ(set.aniRun->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(set.aniIdleStart->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(set.aniAttack->wrapMode(), WrapMode::Once);
    ExpectSoundPoses(*anim, set.All());
    // Longer legs, same stride: a foot still meets the ground.
    for (int i = 0; i < 8; ++i) {
        // Eight even steps through the stride, from its start to seven eighths of its length.
        PoseAt(*anim, "run", set.aniRun->length() * i / 8.0f);
        // Only the lower sole is held to the limits, leaving the other foot free to swing. It may
        // sink at most 0.03 below zero and must stay under 0.08, so the run neither digs in nor
        // floats.
        float lowest = std::min(Sole(RigBone::FootL), Sole(RigBone::FootR));
        EXPECT_GT(lowest, -0.03f) << i;
        EXPECT_LT(lowest, 0.08f) << i;
    }
}

}  // namespace
}  // namespace velmora::content
