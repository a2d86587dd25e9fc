// The rig drawn in three poses of the run clip, seen from the side, through
// the off-screen renderer. The picture goes to <build>/pictures/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/characters/hero_clip_set.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/content/characters/rig_test_support.h"

namespace velmora::content {
namespace {

using engine::PixelImage;

constexpr int kWidth = 560, kHeight = 320;

// Plain hues, so each body region can be told apart on the picture.
const RigLook kTestLook{{235, 200, 40, 255},   // skin: yellow
                        {235, 200, 40, 255},   // hair as skin
                        {220, 40, 40, 255},    // shirt: red
                        {40, 70, 220, 255},    // trousers: blue
                        {220, 40, 220, 255}};  // shoes: magenta

bool IsYellow(glm::u8vec4 c) { return c.r > 80 && c.g > 60 && c.b * 2 < c.g; }
bool IsRed(glm::u8vec4 c) { return c.r > 80 && c.g * 3 < c.r && c.b * 3 < c.r; }
bool IsBlue(glm::u8vec4 c) { return c.b > 80 && c.r * 2 < c.b && c.g * 2 < c.b; }
bool IsMagenta(glm::u8vec4 c) { return c.r > 60 && c.b > 60 && c.g * 3 < c.r && c.g * 3 < c.b; }

// Some pixel within `radius` of `at` matches.
bool Near(const PixelImage& image, glm::vec3 at, bool (*match)(glm::u8vec4), int radius = 3) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && match(image.At(x, y)))
                return true;
        }
    return false;
}

class RigPictureTest : public testing::RigTest {
  protected:
    void SetUp() override {
        RigTest::SetUp();
        engine::RenderSettings::Reset();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kWidth, kHeight))
            << engine::Renderer::LastError();
    }
    void TearDown() override {
        RigTest::TearDown();
        engine::RenderSettings::Reset();
        engine::Renderer::InitNull();
    }
};

TEST_F(RigPictureTest, runnerInThreeRunPosesIsDrawnWhereItsBonesAre) {
    RigSkeleton skeleton;
    HeroClipSet clips = BuildHeroClips(skeleton);
    struct Figure {
        engine::SceneObject* object;
        HumanoidRig rig;
    };
    std::vector<Figure> figures;
    const float phases[] = {0.0f, 0.25f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* hero = engine::World::CreateObject("Hero");
        hero->transform().SetLocalPosition({0, 0, (i - 1) * 1.35f});
        HumanoidRig rig = BuildHumanoidRig(*hero, skeleton, kTestLook);
        auto* anim = hero->AddComponent<engine::Animation>();
        clips.AddTo(*anim);
        PoseAt(*anim, "runNormal", phases[i] * clips.aniRunNormal->length());
        figures.push_back({hero, rig});
    }
    // From the runner's right, level with its waist: it runs to the right.
    engine::SceneObject* camObject = engine::World::CreateObject("MainCamera");
    camObject->transform().SetLocalPosition({6, 0.85f, 0});
    camObject->transform().SetLocalEulerAngles({0, -90, 0});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.2f;
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0.85f, 0.9f, 0.95f, 1.0f};

    engine::Renderer::RenderFrame();
    PixelImage picture = engine::Renderer::CaptureScreen();
    const char* dir = std::getenv("VELMORA_BINARY_DIR");
    std::filesystem::path folder =
        (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "pictures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::ImageCodec::WritePng((folder / "rig_run_poses.png").string(), picture));
    ASSERT_EQ(picture.width, kWidth);

    auto screen = [&](const engine::SceneObject* o, glm::vec3 local) {
        return camera->WorldToScreenPoint(o->transform().TransformPoint(local));
    };
    const RigProportions& p = skeleton.proportions();
    for (size_t i = 0; i < figures.size(); ++i) {
        const HumanoidRig& rig = figures[i].rig;
        SCOPED_TRACE("phase " + std::to_string(phases[i]));
        EXPECT_TRUE(
            Near(picture, screen(rig.bone(RigBone::Head), {0, p.headRadius, 0.05f}), IsYellow));
        EXPECT_TRUE(Near(picture, screen(rig.bone(RigBone::Chest), {0, p.chest / 2, 0}), IsRed));
        // The near (right) leg and shoe are in full view.
        EXPECT_TRUE(
            Near(picture, screen(rig.bone(RigBone::UpperLegR), {0, -p.upperLeg / 2, 0}), IsBlue));
        EXPECT_TRUE(Near(picture, screen(rig.bone(RigBone::FootR), {0, -p.ankleHeight / 2, 0.06f}),
                         IsMagenta));
    }
    // The figures stand in screen order along the run: left to right.
    float x0 = screen(figures[0].rig.bone(RigBone::Head), {}).x;
    float x2 = screen(figures[2].rig.bone(RigBone::Head), {}).x;
    EXPECT_LT(x0, x2);
    // Phase 0 lifts the right foot behind, phase 0.5 plants it: on the
    // picture the first figure's right shoe is higher up than the third's.
    float shoe0 = screen(figures[0].rig.bone(RigBone::FootR), {}).y;
    float shoe2 = screen(figures[2].rig.bone(RigBone::FootR), {}).y;
    EXPECT_LT(shoe0 + 20, shoe2);
}

}  // namespace
}  // namespace velmora::content
