// The rig in three poses of the run clip. Until characters are drawn, the
// "picture" is the pose itself: checked here and written as JSON next to the
// build for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/characters/hero_clip_set.h"
#include "tests/content/characters/rig_test_support.h"

namespace velmora::content {
namespace {

using testing::RigTest;

TEST_F(RigTest, runClipSwingsLimbsInOppositePhaseAndAlternatesFootContact) {
    RigSkeleton skeleton;
    engine::Animation* anim = MakeCharacter(skeleton);
    HeroClipSet set = BuildHeroClips(skeleton);
    set.AddTo(*anim);
    const float length = set.aniRunNormal->length();

    nlohmann::json poses = nlohmann::json::array();
    struct Frame {
        float phase;
        float soleL, soleR, footDz, handDz;  // left minus right, along the run
        float crown;
    };
    std::vector<Frame> frames;
    for (float phase : {0.0f, 0.25f, 0.5f}) {
        PoseAt(*anim, "runNormal", phase * length);
        nlohmann::json bones;
        for (size_t i = 0; i < kRigBoneCount; ++i) {
            glm::vec3 p = World(static_cast<RigBone>(i));
            bones[std::string(BoneName(static_cast<RigBone>(i)))] = {p.x, p.y, p.z};
        }
        Frame f{phase,
                Sole(RigBone::FootL),
                Sole(RigBone::FootR),
                World(RigBone::FootL).z - World(RigBone::FootR).z,
                World(RigBone::HandL).z - World(RigBone::HandR).z,
                World(RigBone::Head).y};
        frames.push_back(f);
        poses.push_back({{"clip", "runNormal"},
                         {"time", phase * length},
                         {"soleLeft", f.soleL},
                         {"soleRight", f.soleR},
                         {"bones", bones}});
    }

    // Phase 0: the left foot strikes ahead, the right is up behind; 0.5 the reverse.
    EXPECT_NEAR(frames[0].soleL, 0.0f, 0.01f);
    EXPECT_GT(frames[0].soleR, 0.12f);
    EXPECT_NEAR(frames[2].soleR, 0.0f, 0.01f);
    EXPECT_GT(frames[2].soleL, 0.12f);
    // At toe-off the left foot is still down, behind the body.
    EXPECT_NEAR(frames[1].soleL, 0.0f, 0.01f);
    EXPECT_LT(frames[1].footDz, -0.2f);
    // Legs and arms swing against each other: the foot ahead goes with the
    // other side's hand ahead.
    EXPECT_GT(frames[0].footDz, 0.2f);
    EXPECT_LT(frames[0].handDz, -0.1f);
    EXPECT_LT(frames[2].footDz, -0.2f);
    EXPECT_GT(frames[2].handDz, 0.1f);
    // The head bobs but stays at running height.
    for (const Frame& f : frames) {
        EXPECT_GT(f.crown, 1.2f);
        EXPECT_LT(f.crown, 1.5f);
    }

    const char* dir = std::getenv("VELMORA_BINARY_DIR");
    std::filesystem::path out =
        (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "pictures" /
        "run_poses.json";
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out) << poses.dump(2) << "\n";
    EXPECT_TRUE(std::filesystem::exists(out));
}

// Through a whole stride no foot sinks into the ground and the runner is
// never far above it (short flight phases only).
TEST_F(RigTest, runClipKeepsFeetOnTheGroundThroughTheStride) {
    RigSkeleton skeleton;
    engine::Animation* anim = MakeCharacter(skeleton);
    HeroClipSet set = BuildHeroClips(skeleton);
    set.AddTo(*anim);
    int airborne = 0;
    const int samples = 48;
    for (int i = 0; i < samples; ++i) {
        PoseAt(*anim, "runNormal", set.aniRunNormal->length() * i / samples);
        float lowest = std::min(Sole(RigBone::FootL), Sole(RigBone::FootR));
        EXPECT_GT(lowest, -0.025f) << i;
        EXPECT_LT(lowest, 0.07f) << i;
        airborne += lowest > 0.015f;
    }
    EXPECT_GT(airborne, 0);            // a real run has flight phases
    EXPECT_LT(airborne, samples / 2);  // but mostly a foot is down
}

}  // namespace
}  // namespace velmora::content
