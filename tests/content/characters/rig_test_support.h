#pragma once
// A rigged character on a fresh world, and measurements of its pose.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/characters/humanoid_rig.h"
#include "engine/animation/animation.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::content::testing {

class RigTest : public engine::testing::EngineResetTest {
  protected:
    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
    }

    // A character object at the origin with the rig and an animation component.
    engine::Animation* MakeCharacter(const RigSkeleton& skeleton, const char* name = "Hero") {
        character = engine::World::CreateObject(name);
        rig = BuildHumanoidRig(*character, skeleton);
        skeleton_ = &skeleton;
        return character->AddComponent<engine::Animation>();
    }

    glm::vec3 World(RigBone bone) const { return rig.bone(bone)->transform().position(); }

    // Lowest point of a shoe's sole, measured on the live transforms.
    float Sole(RigBone foot) const {
        const auto& t = rig.bone(foot)->transform();
        const auto& p = skeleton_->proportions();
        float heel = t.TransformPoint({0, -p.ankleHeight, -0.25f * p.footLength}).y;
        float toe = t.TransformPoint({0, -p.ankleHeight, 0.75f * p.footLength}).y;
        return std::min(heel, toe);
    }

    // Plays `clip` on `anim` and writes its pose at `time` clip seconds.
    static void PoseAt(engine::Animation& anim, const std::string& clip, float time) {
        anim.Play(clip);
        anim.GetState(clip)->time = time;
        anim.Sample();
    }

    // Every clip drives every bone of the rig and keeps the figure near its
    // object (lying at full length or leaping with arms up at most), whatever the time.
    void ExpectSoundPoses(engine::Animation& anim,
                          const std::vector<std::shared_ptr<const engine::AnimationClip>>& clips) {
        for (const auto& clip : clips) {
            ASSERT_TRUE(clip);
            EXPECT_GT(clip->length(), 0.0f) << clip->name();
            EXPECT_EQ(clip->bones().size(), kRigBoneCount) << clip->name();
            for (float u : {0.0f, 0.3f, 0.61f, 1.0f}) {
                PoseAt(anim, clip->name(), u * clip->length());
                for (size_t i = 0; i < kRigBoneCount; ++i) {
                    glm::vec3 p = World(static_cast<RigBone>(i));
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                        << clip->name();
                    EXPECT_LT(glm::length(p), 1.35f * skeleton_->proportions().height())
                        << clip->name() << " at " << u << ": " << BoneName(static_cast<RigBone>(i));
                }
            }
        }
    }

    engine::SceneObject* character = nullptr;
    HumanoidRig rig;
    const RigSkeleton* skeleton_ = nullptr;
};

}  // namespace velmora::content::testing
