/*
 * Checks which camera counts as the main one, how points map between world and screen, and when a
 * curved world's bend is in force. Scenes are built from objects and components, and the tests
 * switch objects on and off to see the static lookups Camera::main and CurvedWorld::Current
 * follow. The renderer runs in its null mode, which here only has to supply a screen size.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/curved_world.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

class CameraTest : public test::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The expected positions below rest on this size: the centre of 480 x 800 is (240, 400).
        Renderer::InitNull(480, 800);
    }
};

TEST_F(CameraTest, mainCameraIsTheShownPagesMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* ui = World::CreateObject("UICamera");
    auto* uiCamera = ui->AddComponent<Camera>();
    uiCamera->depth = 5;
    EXPECT_EQ(Camera::main(), uiCamera);  // no main camera: the deepest on screen

    SceneObject* shop = World::CreateObject("PageShop");
    SceneObject* shopCamera = World::CreateObject("MainCamera", shop);
    auto* shopCam = shopCamera->AddComponent<Camera>();
    SceneObject* game = World::CreateObject("containMainGame");
    SceneObject* content = World::CreateObject("CamContent", game);
    SceneObject* gameCamera = World::CreateObject("MainCamera", content);
    auto* gameCam = gameCamera->AddComponent<Camera>();
    // The UI camera is still active with depth 5, yet the active page's MainCamera must win over
    // it.
    shop->SetActive(false);
    EXPECT_EQ(Camera::main(), gameCam);
    game->SetActive(false);
    shop->SetActive(true);
    EXPECT_EQ(Camera::main(), shopCam);
}

TEST_F(CameraTest, worldToScreenPutsPointsAheadAtTheCentreAndRightOnTheRight) {
    SceneObject* object = World::CreateObject("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 240, 0.01);
    EXPECT_NEAR(ahead.y, 400, 0.01);
    // The z of a screen point is the distance ahead of the camera; ScreenToWorldPoint needs it to
    // find the way back.
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    glm::vec3 rightUp = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightUp.x, 240);
    EXPECT_LT(rightUp.y, 400);  // screen y grows downwards
    glm::vec3 back = camera->ScreenToWorldPoint(rightUp);
    EXPECT_NEAR(back.x, 1, 1e-3);
    EXPECT_NEAR(back.y, 1, 1e-3);
    EXPECT_NEAR(back.z, 10, 1e-3);
    // A camera turned to look along +x sees +x ahead.
    object->transform().SetLocalEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns the view from +z to +x, so this point falls on the centre column.
    EXPECT_NEAR(camera->WorldToScreenPoint({10, 0, 0}).x, 240, 0.01);
}

TEST_F(CameraTest, curvedWorldAppliesOnlyWhileItsObjectIsActive) {
    EXPECT_EQ(CurvedWorld::Current(), glm::vec4(0.0f));
    SceneObject* holder = World::CreateObject("CurvedWorld");
    auto* curved = holder->AddComponent<CurvedWorld>();
    curved->SetBend(2, -1, 5, 6);
    EXPECT_EQ(CurvedWorld::Current(), glm::vec4(2, -1, 5, 6));
    holder->SetActive(false);
    EXPECT_EQ(CurvedWorld::Current(), glm::vec4(0.0f));
    holder->SetActive(true);
    EXPECT_EQ(CurvedWorld::Current(), glm::vec4(2, -1, 5, 6));

    // Straight inside the bias, then growing with the square of the distance.
    const glm::vec4 bend(2, 1, 10, 0);
    // The bend holds x and y strength, then x and y bias. Distance 8 is within the x bias of 10,
    // so nothing moves.
    EXPECT_EQ(CurvedWorld::OffsetAt(bend, 8).x, 0.0f);
    // Beyond the bias: (20 - 10) squared is 100, times 2 and 0.001 gives 0.2.
    EXPECT_FLOAT_EQ(CurvedWorld::OffsetAt(bend, 20).x, 2 * 100 * 0.001f);
    // The y bias is 0, so the full 20 squared, 400, counts; the sign is reversed, giving -0.4.
    EXPECT_FLOAT_EQ(CurvedWorld::OffsetAt(bend, 20).y, -1 * 400 * 0.001f);
}

}  // namespace
}  // namespace velmora::engine
