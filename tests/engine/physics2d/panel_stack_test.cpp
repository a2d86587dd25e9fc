// Interface panels that drop onto an authored floor and stack, in reference units.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine {
namespace {

// Pushes itself down on its first frame, as the timer panels do.
class PushDownOnStart : public Component {
  public:
    void Start() override { gameObject().GetComponent<Rigidbody2D>()->AddForce({1, -7000}); }
};

class PanelStackTest : public testing::EngineResetTest {
  protected:
    void SetUp() override {
        EngineResetTest::SetUp();
        PhysicsWorld2D::Instance().ResetSettings();
        container_ = World::CreateObject("containMesItems");
        container_->transform().SetPosition({-490, 250, 0});  // the stack's own space
        SceneObject* floor = World::CreateObject("Floor", container_);
        floor->transform().SetLocalPosition({0, -10, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({400, 20});
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) FrameLoop::RunFrame(0.02f);
    }
    SceneObject* Panel(float y) {
        SceneObject* p = World::CreateObject("Panel", container_);
        p->transform().SetLocalPosition({0, y, 0});
        p->AddComponent<BoxCollider2D>()->SetSize({200, 60});
        p->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        p->AddComponent<PushDownOnStart>();
        return p;
    }
    SceneObject* container_ = nullptr;
};

TEST_F(PanelStackTest, panelsStackOnTheFloorAndSlideDownWhenOneBelowIsRemoved) {
    std::vector<SceneObject*> panels{Panel(100), Panel(220), Panel(340)};
    Seconds(3);
    for (size_t i = 0; i < panels.size(); ++i) {
        glm::vec3 p = panels[i]->transform().localPosition();
        EXPECT_NEAR(p.y, 30 + 60.0f * i, 3.0f) << i;  // resting contacts sink a little
        EXPECT_NEAR(p.x, 0, 1.0f) << i;
        EXPECT_EQ(panels[i]->transform().localEulerAngles().z, 0.0f);
    }
    // The bottom panel's time is up: the rest drop one row.
    World::Destroy(panels[0]);
    Seconds(2);
    EXPECT_NEAR(panels[1]->transform().localPosition().y, 30, 1.5f);
    EXPECT_NEAR(panels[2]->transform().localPosition().y, 90, 1.5f);
    // Hidden rather than destroyed works the same.
    panels[1]->SetActive(false);
    Seconds(2);
    EXPECT_NEAR(panels[2]->transform().localPosition().y, 30, 1.5f);
}

TEST_F(PanelStackTest, forcesAndGravityAreInReferenceUnits) {
    PhysicsWorld2D::Instance().SetGravity({0, 0});
    SceneObject* p = Panel(500);
    FrameLoop::RunFrame(0.02f);  // Start pushes, the step applies it
    auto* body = p->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->velocity().y, -7000 * 0.02f, 0.01f);  // mass 1
    EXPECT_NEAR(body->velocity().x, 0.02f, 1e-4f);

    PhysicsWorld2D::Instance().SetGravity({0, -1000});
    body->SetVelocity({0, 0});
    p->transform().SetLocalPosition({0, 2000, 0});  // moved by code: placed there
    Seconds(1);
    EXPECT_NEAR(p->transform().localPosition().y, 2000 - 500, 15.0f);
    EXPECT_NEAR(body->velocity().y, -1000, 1.0f);
}

TEST_F(PanelStackTest, movingTheFloorMovesTheStack) {
    SceneObject* p = Panel(100);
    Seconds(2);
    SceneObject* floor = container_->FindChild("Floor");
    // Raised by code two units a step, up to a top at 100.
    for (int i = 1; i <= 50; ++i) {
        floor->transform().SetLocalPosition({0, -10 + 2.0f * i, 0});
        FrameLoop::RunFrame(0.02f);
    }
    Seconds(1);
    EXPECT_NEAR(p->transform().localPosition().y, 130.0f, 2.0f);
}

}  // namespace
}  // namespace velmora::engine
