// The world bend drift, the height fog and the turning sky.
#include <gtest/gtest.h>

#include "engine/render/curved_world.h"
#include "engine/render/render_settings.h"
#include "game/track/change_height_fog.h"
#include "game/track/curved_controller.h"
#include "game/track/rotate_sky_box.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

class WorldLook : public TrackFixture {
  protected:
    // The bend and its controller share one object; curved_ keeps the bend for the assertions.
    CurvedController* Bend() {
        engine::SceneObject* o = engine::World::CreateObject("CurvedWorld");
        curved_ = o->AddComponent<engine::CurvedWorld>();
        auto* bend = o->AddComponent<CurvedController>();
        bend->minXBend = -2, bend->maxXBend = 2;
        // The lower bound lies above 0, so a vertical bend still at 0 shows that the controller
        // has not touched it.
        bend->minYBend = 0.5f, bend->maxYBend = 1.5f;
        bend->minXBias = 0, bend->maxXBias = 10;
        bend->minYBias = 0, bend->maxYBias = 5;
        // Ranges on both sides of zero let each value drift up or down.
        bend->speedXBend = bend->speedYBend = bend->speedXBias = bend->speedYBias = {-0.05f, 0.05f};
        return bend;
    }
    engine::CurvedWorld* curved_ = nullptr;
};

TEST_F(WorldLook, bendDriftsWithinItsBoundsOnlyWhilePlaying) {
    Modules::statusGame = StatusGame::menu;
    Bend();
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(curved_->horizontalBend, 0);
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1.5f;
    float lowX = 0, highX = 0;
    // 3000 steps of 0.02 make 60 seconds, time enough to reach both ends.
    for (int i = 0; i < 3000; ++i) {
        engine::FrameLoop::RunFrame(0.02f);
        if (i < 2) continue;  // the first step draws a rate, the second meets the lower bound
        EXPECT_GE(curved_->horizontalBend, -2);
        EXPECT_LE(curved_->horizontalBend, 2);
        EXPECT_GE(curved_->verticalBend, 0.5f);
        EXPECT_LE(curved_->verticalBend, 1.5f);
        EXPECT_LE(curved_->verticalBias, 5);
        // Both extremes start at 0, inside the bounds, so they move only when the bend really
        // does.
        lowX = std::min(lowX, curved_->horizontalBend);
        highX = std::max(highX, curved_->horizontalBend);
    }
    // It wanders from bound to bound, not just stays put.
    EXPECT_EQ(lowX, -2);
    // Exact equality works because the value is expected to land on the bound itself, not just
    // near it.
    EXPECT_EQ(highX, 2);
}

TEST_F(WorldLook, bentWorldOffNeverDrifts) {
    // Switched off before the controller exists, while the status is play, so this setting alone
    // must stop the drift.
    Modules::curvedWorld = 0;
    Modules::statusGame = StatusGame::play;
    CurvedController* bend = Bend();
    for (int i = 0; i < 100; ++i) engine::FrameLoop::RunFrame(0.02f);
    // The controller is expected to switch off its own object, and the shared bend must then read
    // as zero.
    EXPECT_FALSE(bend->gameObject().activeSelf());
    EXPECT_EQ(engine::CurvedWorld::Current(), glm::vec4(0.0f));
    EXPECT_EQ(curved_->verticalBend, 0);
}

TEST_F(WorldLook, fogThinsWithHeightDownToItsFloor) {
    engine::SceneObject* camera = engine::World::CreateObject("MainCamera");
    auto* fog = camera->AddComponent<ChangeHeightFog>();
    fog->matBGFakeCity = engine::Material::Transparent({1, 1, 1, 1});
    engine::SceneObject* hero = engine::World::CreateObject("Hero");
    Modules::mainCharacter = hero;
    Modules::statusGame = StatusGame::flyScene;
    struct Case {
        float height, start, end, alpha;
    };
    // The expected numbers follow a factor of 1 - height / 50, not below 0. Height 25 gives 0.5:
    // start 70 * 0.5 = 35, end 130 * 0.5 = 65, alpha 0.5. Height 45 gives 0.1: start 7, alpha 0.1,
    // but the end would be 13 and is held at 30. Height 80 gives 0, leaving 0, 30 and 0.
    for (const Case& c :
         {Case{0, 70, 130, 1}, Case{25, 35, 65, 0.5f}, Case{45, 7, 30, 0.1f}, Case{80, 0, 30, 0}}) {
        hero->transform().SetPosition({0, c.height, 0});
        engine::FrameLoop::RunFrame(0.02f);
        EXPECT_NEAR(engine::RenderSettings::fogStartDistance, c.start, 1e-3f) << c.height;
        EXPECT_NEAR(engine::RenderSettings::fogEndDistance, c.end, 1e-3f) << c.height;
        EXPECT_NEAR(fog->matBGFakeCity->color.a, c.alpha, 1e-3f) << c.height;
    }
    // The last values stay until the game reset.
    Modules::statusGame = StatusGame::play;
    // Back on the ground the start would be 70 again if fog still followed the hero; outside
    // flyScene it must keep the 0 from height 80.
    hero->transform().SetPosition({0, 0, 0});
    engine::FrameLoop::RunFrame(0.02f);
    EXPECT_EQ(engine::RenderSettings::fogStartDistance, 0);
    // Restores the ground-level values without a change of status or another frame.
    fog->ResetValue();
    EXPECT_EQ(engine::RenderSettings::fogStartDistance, 70);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance, 130);
    EXPECT_EQ(fog->matBGFakeCity->color.a, 1);
}

TEST_F(WorldLook, skyTurnsWithGameTimeUnlessEffectsAreLowest) {
    auto* sky = engine::World::CreateObject("Sky")->AddComponent<RotateSkyBox>();
    sky->myMatSky = engine::Material::Sky({0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    sky->speed = 2;
    for (int i = 0; i < 60; ++i) engine::FrameLoop::RunFrame(kFrame);
    // Sixty frames of 1/60 at speed 2 turn the sky by 2. One frame adds about 0.033, so the
    // tolerance forgives a frame more or less.
    EXPECT_NEAR(sky->myMatSky->GetFloat("_Rotation"), 2.0f, 0.05f);
    Modules::reducedEffect = 2;
    for (int i = 0; i < 60; ++i) engine::FrameLoop::RunFrame(kFrame);
    // A second turning second would have brought it to 4.
    EXPECT_NEAR(sky->myMatSky->GetFloat("_Rotation"), 2.0f, 0.05f);
}

}  // namespace
}  // namespace velmora::game::testing
