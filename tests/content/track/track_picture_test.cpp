// Pictures of the authored track through the off-screen renderer: the menu
// stretch, a straight and a bent stretch in play, a tunnel and a bonus
// scene. They land in <build>/pictures/ for a person to look at; the checks
// are what a player would notice first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/curved_world.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/content/track/track_world_fixture.h"

namespace velmora::content::testing {
namespace {

using game::Modules;

class TrackPicture : public TrackWorld {
  protected:
    void SetUp() override {
        TrackWorld::SetUp();
        engine::RenderSettings::Reset();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(240, 400)) << engine::Renderer::LastError();
        Load(0.02f);
        engine::SceneObject* cameraObject = engine::World::CreateObject("MainCamera");
        cameraObject->transform().SetLocalPosition({0, 7, -10});
        cameraObject->transform().SetLocalEulerAngles({18, 0, 0});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->farClipPlane = 600;
        {
            engine::BuildScope scope;
            track_ = AttachTrackStreamer(cameraObject);
        }
        engine::FrameLoop::RunFrame(1.0f / 60);
        curved_ = cameraObject->FindChild("CurvedWorld")->GetComponent<engine::CurvedWorld>();
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        TrackWorld::TearDown();
        engine::RenderSettings::Reset();
        engine::Renderer::InitNull();
    }
    engine::PixelImage Shoot(const std::string& name) {
        engine::FrameLoop::RunFrame(1.0f / 60);
        engine::Renderer::RenderFrame();
        engine::PixelImage image = engine::Renderer::CaptureScreen();
        const char* dir = std::getenv("VELMORA_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::ImageCodec::WritePng((folder / name).string(), image));
        return image;
    }
    void Start(int scene, int position) {
        Modules::indexTypeTerrain = scene;
        Modules::indexRunTerrain = position;
        track_->ResetTerrain();
        for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(1.0f / 60);  // spread resets done
    }
    // How many pixels are close to the colour.
    static int Count(const engine::PixelImage& image, glm::u8vec4 colour, int tolerance) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 p = image.At(x, y);
                n += std::abs(p.r - colour.r) <= tolerance &&
                     std::abs(p.g - colour.g) <= tolerance && std::abs(p.b - colour.b) <= tolerance;
            }
        return n;
    }
    engine::Camera* camera_ = nullptr;
    engine::CurvedWorld* curved_ = nullptr;
    game::TerrainController* track_ = nullptr;
};

TEST_F(TrackPicture, menuStretchShowsRoadCityAndSky) {
    Modules::statusGame = game::StatusGame::menu;
    Start(0, 0);
    const engine::PixelImage image = Shoot("track_menu.png");
    // The road runs up the middle of the lower half; sky on top.
    const glm::u8vec4 road = image.At(120, 360);
    EXPECT_LT(road.r, 120);
    EXPECT_NEAR(road.r, road.b, 30);
    const glm::u8vec4 sky = image.At(120, 5);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 150);
}

TEST_F(TrackPicture, straightAndBentStretchesInPlay) {
    Modules::statusGame = game::StatusGame::play;
    Start(0, 4);
    for (int i = 0; i < 45; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    curved_->SetBend(0, 0, 0, 0);
    const engine::PixelImage straight = Shoot("track_straight.png");
    curved_->SetBend(2.5f, 1.2f, 10, 5);
    const engine::PixelImage bent = Shoot("track_bent.png");
    // The bend moves the far road: the pictures differ up the screen.
    int differing = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 240; ++x) differing += straight.At(x, y) != bent.At(x, y);
    EXPECT_GT(differing, 2000);
}

TEST_F(TrackPicture, tunnelAndBonusScene) {
    Modules::statusGame = game::StatusGame::play;
    Start(0, 10);  // A14, inside the tunnel
    const engine::PixelImage tunnel = Shoot("track_tunnel.png");
    // Walls and ceiling close the view: little sky left.
    EXPECT_LT(Count(tunnel, {204, 222, 242, 255}, 20), 240 * 400 / 4);
    Modules::statusGame = game::StatusGame::bonusEffect;
    Modules::useBonus = true;
    track_->SetBonusScene();
    for (int i = 0; i < 200; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    const engine::PixelImage bonus = Shoot("track_bonus.png");
    // The golden sky road.
    EXPECT_GT(Count(bonus, {250, 196, 60, 255}, 60), 500);
}

}  // namespace
}  // namespace velmora::content::testing
