// Pictures of the runners through the off-screen renderer: the seven
// characters and ten hoverboards in their menu pose, and a jump seen from
// behind with the chaser close. They land in <build>/pictures/ for a person
// to look at; the checks are that each figure is drawn where it stands.
#include "content/scenes/chaser_template.h"
#include "content/scenes/hero_template.h"
#include "content/scenes/hoverboard_template.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"
#include "runner_picture_fixture.h"

namespace velmora::content {
namespace {

constexpr glm::vec4 kSky = kPictureSky;

// Samples the single pixel under a projected point. A point outside the image returns false, so a
// figure that has left the frame fails its check instead of reading beyond the pixels; at 720 by
// 480 the last valid pixel is 719, 479.
bool Drawn(const engine::PixelImage& image, glm::vec3 screen) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    return NotSky(image.At(x, y));
}

class RunnerPictures : public RunnerPictureFixture {
  protected:
    RunnerPictures() : RunnerPictureFixture(720, 480) {}

    // Call this before Shoot, since the frame is drawn through this camera. The returned pointer
    // stays owned by its scene object and serves later to project world positions into the same
    // picture.
    engine::Camera* Camera(glm::vec3 at, glm::vec3 angles) {
        engine::SceneObject* o = engine::World::CreateObject("MainCamera");
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalEulerAngles(angles);
        auto* camera = o->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClear::SolidColor;
        // Must stay the colour NotSky compares with; with another background, empty pixels would
        // count as a drawn figure.
        camera->backgroundColor = kSky;
        return camera;
    }

    // Draws the world as it stands, without stepping the frame loop, so positions read afterwards
    // still match the picture. It saves before the caller checks anything, which leaves a picture
    // to look at even when a check fails.
    static engine::PixelImage Shoot(const std::string& name) {
        engine::Renderer::RenderFrame();
        engine::PixelImage image = engine::Renderer::CaptureScreen();
        Save(image, name);
        return image;
    }
};

TEST_F(RunnerPictures, sevenRunnersAndTenBoardsInTheMenuPose) {
    std::vector<engine::SceneObject*> heroes;
    const auto& catalogue = CharacterCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // Centres seven runners on x = 0: index 0 stands at -6.9, index 3 at 0 and index 6 at 6.9.
        // Another catalogue size would need another middle index than 3.
        const float x = (static_cast<float>(i) - 3.0f) * 2.3f;
        // The half turn makes the runners face the camera, which looks along +z from z = -14.
        engine::SceneObject* o = HeroTemplate(catalogue[i]).Instantiate({x, 0, 0}, {0, 180, 0});
        auto* h = o->GetComponent<game::HeroController>();
        h->SetupShowMenu(1);
        h->CallAniMenu(h->aniIdleMenu, 1, true);
        heroes.push_back(o);
    }
    std::vector<engine::SceneObject*> boards;
    const auto& boardList = HoverboardCatalogue();
    for (size_t i = 0; i < boardList.size(); ++i) {
        // Ten boards have their middle between indices 4 and 5, hence 4.5: they run from -7.2 to
        // 7.2.
        const float x = (static_cast<float>(i) - 4.5f) * 1.6f;
        // The boards stand 3.5 units nearer the camera than the runners and are pitched almost
        // upright, so the camera sees the deck and not just an edge.
        boards.push_back(
            HoverboardTemplate(boardList[i].idSkis).Instantiate({x, 0.9f, -3.5f}, {-75, 0, 0}));
    }
    engine::Camera* camera = Camera({0, 2.6f, -14}, {6, 0, 0});
    // A third of a second of frames lets the menu animation take hold before the picture.
    for (int i = 0; i < 20; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    const engine::PixelImage image = Shoot("runner_catalogue.png");
    for (engine::SceneObject* o : heroes)
        EXPECT_TRUE(Drawn(
            image, camera->WorldToScreenPoint(o->transform().position() + glm::vec3(0, 1.8f, 0))))
            << o->name();
    for (engine::SceneObject* o : boards)
        EXPECT_TRUE(Drawn(image, camera->WorldToScreenPoint(o->transform().position())))
            << o->name();
}

TEST_F(RunnerPictures, jumpFromBehindWithTheChaserClose) {
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the figures are
    // placed. Centred at z = 60 with a length of 160, it reaches from -20 to 140 and so lies under
    // both the chaser at -3.2 and the hero at 0.
    engine::SceneObject* street = engine::World::CreateObject("Street");
    street->SetLayer(engine::Layers::NameToLayer("KVT-Terrain"));
    street->transform().SetPosition({0, -0.5f, 60});
    street->AddComponent<engine::BoxCollider>()->SetSize({16, 1, 160});
    street->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Box({16, 1, 160}, {70, 72, 80, 255}), engine::Material::Lit());
    engine::SceneObject* hero =
        HeroTemplate(CharacterCatalogue().front()).Instantiate({0, 0.05f, 0}, {0, 0, 0});
    // Set before the chaser is created and before the first frame, so code that looks up the main
    // character finds this hero from the start.
    game::Modules::mainCharacter = hero;
    engine::SceneObject* chaser = ChaserTemplate().Instantiate({0, 0, -3.2f}, {0, 0, 0});
    engine::Camera* camera = Camera({0, 7, -10}, {18, 0, 0});
    auto* h = hero->GetComponent<game::HeroController>();
    auto* e = chaser->GetComponent<game::EnemyController>();
    // These ten frames pass before the status becomes play; both controllers are restarted only
    // after that change.
    for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    game::Modules::statusGame = game::StatusGame::play;
    h->ReStart();
    e->ReStart(false);
    // Half a second of running comes before the jump, and the 16 frames after MoveUp, about 0.27
    // s, catch the hero in the air.
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    h->MoveUp(true);
    for (int i = 0; i < 16; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    // Stops the test before the picture is taken if the hero isn't well off the ground, as the
    // image would then not show a jump.
    ASSERT_GT(hero->transform().position().y, 1.3f);
    const engine::PixelImage image = Shoot("runner_jump.png");
    EXPECT_TRUE(Drawn(
        image, camera->WorldToScreenPoint(hero->transform().position() + glm::vec3(0, 1.5f, 0))));
    EXPECT_TRUE(Drawn(
        image, camera->WorldToScreenPoint(chaser->transform().position() + glm::vec3(0, 1.5f, 0))));
}

TEST_F(RunnerPictures, hoverboardUnderTheRunnersFeet) {
    engine::SceneObject* street = engine::World::CreateObject("Street");
    street->SetLayer(engine::Layers::NameToLayer("KVT-Terrain"));
    street->transform().SetPosition({0, -0.5f, 60});
    street->AddComponent<engine::BoxCollider>()->SetSize({16, 1, 160});
    street->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Box({16, 1, 160}, {70, 72, 80, 255}), engine::Material::Lit());
    engine::SceneObject* hero =
        HeroTemplate(CharacterCatalogue()[1]).Instantiate({0, 0.05f, 0}, {0, 0, 0});
    game::Modules::mainCharacter = hero;
    auto* h = hero->GetComponent<game::HeroController>();
    // The board template and the count of one are both in place before UseSkis asks for a board.
    h->mySkis = HoverboardTemplate("002");
    // Seen from the side and a little ahead, so the deck shows under the soles.
    engine::Camera* camera = Camera({6, 2.2f, 3}, {12, -120, 0});
    for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    game::Modules::statusGame = game::StatusGame::play;
    game::Modules::totalSkis = 1;
    h->ReStart();
    h->UseSkis();
    // One second of frames gives the board time to appear and settle before it is looked up.
    for (int i = 0; i < 60; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    // Searching below the hero also proves that the board is attached to it. The null check has to
    // be fatal, because the lines after it dereference the board.
    engine::SceneObject* board = hero->FindDescendant("Skis");
    ASSERT_NE(board, nullptr);
    const engine::PixelImage image = Shoot("runner_hoverboard.png");
    EXPECT_TRUE(Drawn(image, camera->WorldToScreenPoint(board->transform().position())));
    // The street's top is at y = 0, so a board under the soles stays below half a unit; one left
    // at hip height would fail.
    EXPECT_LT(board->transform().position().y, 0.5f) << "the board is at the feet";
}

}  // namespace
}  // namespace velmora::content
