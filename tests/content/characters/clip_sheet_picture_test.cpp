// A contact sheet of the clip library: a figure per clip, each at one moment
// of its clip, drawn through the off-screen renderer for a person to look
// over (<build>/pictures/clip_sheet_*.png). Checked: every figure is drawn
// where its bones are, whatever the clip does with them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/characters/chaser_clip_set.h"
#include "content/characters/hero_clip_set.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/content/characters/rig_test_support.h"

namespace velmora::content {
namespace {

using engine::PixelImage;

constexpr int kColumns = 8, kRows = 5;
constexpr int kCell = 110;
constexpr float kSpacing = 2.3f;

const RigLook kLook{{240, 205, 40, 255},
                    {120, 70, 30, 255},
                    {220, 40, 40, 255},
                    {40, 70, 220, 255},
                    {245, 245, 245, 255}};

// Anything but the backdrop (a tucked roll hides the head, not the body).
bool IsFigure(glm::u8vec4 c) {
    return std::abs(int(c.b) - 242) > 20 || std::abs(int(c.r) - 217) > 20;
}

class ClipSheetTest : public testing::RigTest {
  protected:
    void SetUp() override {
        RigTest::SetUp();
        engine::RenderSettings::Reset();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kColumns * kCell, kRows * kCell))
            << engine::Renderer::LastError();
    }
    void TearDown() override {
        RigTest::TearDown();
        engine::RenderSettings::Reset();
        engine::Renderer::InitNull();
    }

    // Lays the clips out on a grid facing the camera at three-quarters and
    // checks each chest came out on the picture. Returns how many pixels each
    // figure covers in its cell.
    std::vector<int> Sheet(const RigSkeleton& skeleton, const std::vector<ClipPtr>& clips, float at,
                           const std::string& file) {
        std::vector<engine::SceneObject*> chests;
        for (size_t i = 0; i < clips.size() && i < size_t(kColumns * kRows); ++i) {
            engine::SceneObject* figure = engine::World::CreateObject(clips[i]->name());
            float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
            figure->transform().SetLocalPosition({(col - (kColumns - 1) / 2.0f) * kSpacing,
                                                  ((kRows - 1) / 2.0f - row) * kSpacing - 0.9f, 0});
            figure->transform().SetLocalEulerAngles({0, 215, 0});
            HumanoidRig rig = BuildHumanoidRig(*figure, skeleton, kLook);
            auto* anim = figure->AddComponent<engine::Animation>();
            anim->AddClip(clips[i]);
            PoseAt(*anim, clips[i]->name(), at * clips[i]->length());
            chests.push_back(rig.bone(RigBone::Chest));
        }
        engine::SceneObject* camObject = engine::World::CreateObject("MainCamera");
        camObject->transform().SetLocalPosition({0, 0, -20});
        auto* camera = camObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = kRows * kSpacing / 2;
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.85f, 0.9f, 0.95f, 1.0f};
        engine::Renderer::RenderFrame();
        PixelImage picture = engine::Renderer::CaptureScreen();
        const char* dir = std::getenv("VELMORA_BINARY_DIR");
        std::filesystem::path folder =
            (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
            "pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::ImageCodec::WritePng((folder / file).string(), picture));
        const float half = skeleton.proportions().chest / 2;
        for (size_t i = 0; i < chests.size(); ++i) {
            glm::vec3 p =
                camera->WorldToScreenPoint(chests[i]->transform().TransformPoint({0, half, 0}));
            bool found = false;
            for (int dy = -3; dy <= 3 && !found; ++dy)
                for (int dx = -3; dx <= 3 && !found; ++dx) {
                    int x = int(p.x) + dx, y = int(p.y) + dy;
                    found = x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
                            IsFigure(picture.At(x, y));
                }
            EXPECT_TRUE(found) << clips[i]->name();
        }
        std::vector<int> areas(chests.size(), 0);
        for (size_t i = 0; i < chests.size(); ++i) {
            const int left = int(i % kColumns) * kCell, top = int(i / kColumns) * kCell;
            for (int y = top; y < top + kCell; ++y)
                for (int x = left; x < left + kCell; ++x) areas[i] += IsFigure(picture.At(x, y));
        }
        return areas;
    }
};

TEST_F(ClipSheetTest, everyHeroClipDrawsItsFigureMidway) {
    RigSkeleton skeleton;
    std::vector<ClipPtr> all = BuildHeroClips(skeleton).All();
    std::vector<ClipPtr> first(all.begin(),
                               all.begin() + std::min<size_t>(all.size(), kColumns * kRows));
    std::vector<ClipPtr> rest(all.begin() + first.size(), all.end());
    Sheet(skeleton, first, 0.5f, "clip_sheet_hero_a.png");
    engine::World::Reset();
    Sheet(skeleton, rest, 0.5f, "clip_sheet_hero_b.png");
}

TEST_F(ClipSheetTest, chaserClipsDrawTheHeavierFigure) {
    RigSkeleton chaser(ChaserProportions());
    const std::vector<int> heavy =
        Sheet(chaser, BuildChaserClips(chaser).All(), 0.5f, "clip_sheet_chaser.png");
    // The same clips on the runner's build, pose for pose: the chaser's wider
    // shoulders, deeper torso and thicker limbs cover clearly more picture.
    engine::World::Reset();
    RigSkeleton runner;
    const std::vector<int> light =
        Sheet(runner, BuildChaserClips(runner).All(), 0.5f, "clip_sheet_chaser_runner_build.png");
    ASSERT_EQ(heavy.size(), light.size());
    for (size_t i = 0; i < heavy.size(); ++i) {
        ASSERT_GT(light[i], 0) << i;
        EXPECT_GT(heavy[i], light[i] * 1.2) << i << ": " << heavy[i] << " against " << light[i];
    }
}

}  // namespace
}  // namespace velmora::content
