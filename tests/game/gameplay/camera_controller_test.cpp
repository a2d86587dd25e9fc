// The run camera: hand-over from the menu animation, the follow, the
// ceiling compensation and the held pose.
#include "game/gameplay/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Checks where a camera ends up relative to a runner, by building a small scene, running frames
// and reading the transform back. Each test creates the runner before the camera, then lets frames
// pass so the controller can start its follow. After that it changes shared Modules flags or calls
// the controller directly, and steps again. Follower supplies the pose that the expected numbers
// are built from, StillRunner pins the target, and Settle gives the height once the motion has
// died down.
class Camera : public HeroFixture {
  protected:
    static constexpr glm::vec3 kOffset{0, 7, -10};
    static constexpr glm::vec3 kAngle{20, 0, 0};

    CameraController* Follower() {
        engine::SceneObject* o = engine::World::CreateObject("MainCamera");
        auto* c = o->AddComponent<CameraController>();
        c->originPoint = kOffset;
        c->originAngle = kAngle;
        c->timeFollow = 0.1f;
        return c;
    }

    // A runner that stays where it is put.
    HeroController* StillRunner(glm::vec3 at = glm::vec3(0.0f)) {
        HeroController* h = Runner(at);
        // Kinematic, so gravity cannot pull the body down from heights such as 13 while the camera
        // settles.
        h->gameObject().GetComponent<engine::Rigidbody>()->SetKinematic(true);
        return h;
    }

    // This advances the whole scene by 200 frames, 4 s at 0.02 s each, so flags must be set before
    // the call.
    static float Settle(CameraController* c, int frames = 200) {
        Steps(frames);
        return c->transform().position().y;
    }
};

// The rest position is the runner's position plus the offset: (5, 0, 0) + (0, 7, -10) = (5, 7,
// -10).
TEST_F(Camera, restsBehindTheRunnerAtItsPose) {
    StillRunner({5, 0, 0});
    CameraController* c = Follower();
    Steps(10);
    ASSERT_TRUE(c->following());
    Steps(300);
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-3);
    EXPECT_NEAR(p.y, 7, 1e-3);
    EXPECT_NEAR(p.z, -10, 1e-3);
    EXPECT_NEAR(c->transform().eulerAngles().x, 20, 1e-2);
}

struct CeilingCase {
    const char* name;
    float heroY;
    float lower;  // how much lower than on open track
};

class CameraCeiling : public Camera, public ::testing::WithParamInterface<CeilingCase> {};

// The expected drops follow 0.4 * (heroY + 1): 0.4 at 0, 2.0 at 4 and 5.6 at 13. At 14 the drop is
// gone. The height with allowUseHoverbike on serves as the reference, so the test does not depend
// on the offset itself.
TEST_P(CameraCeiling, heightOffsetShrinksAsTheRunnerClimbs) {
    StillRunner({0, GetParam().heroY, 0});
    CameraController* c = Follower();
    Steps(10);
    Modules::allowUseHoverbike = true;
    const float open = Settle(c);
    Modules::allowUseHoverbike = false;
    EXPECT_NEAR(open - Settle(c), GetParam().lower, 1e-3);
    // Flights and the hidden runner of the bonus road take no compensation.
    Modules::useRocket = true;
    EXPECT_NEAR(Settle(c), open, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Heights, CameraCeiling,
                         ::testing::Values(CeilingCase{"ground", 0, 0.4f},
                                           CeilingCase{"roof", 4, 2.0f},
                                           CeilingCase{"high", 13, 5.6f},
                                           CeilingCase{"aboveTheLimit", 14, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Camera, heldPoseStaysExactlyForItsTime) {
    HeroController* h = StillRunner();
    CameraController* c = Follower();
    Steps(10);
    // A hold of 1.5 s is 75 frames: after 70 the pose must still match exactly, after 80 it must
    // have moved. The last argument ends up in timeFollow.
    c->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, 1.5f, 1);
    // Moved away from the origin during the hold, so a follow that leaked through would show in
    // the exact comparison.
    h->transform().SetPosition({5, 3, 0});
    Steps(70);
    EXPECT_EQ(c->transform().position(), glm::vec3(0, 19.5f, -5.5f));
    Steps(10);
    EXPECT_NE(c->transform().position(), glm::vec3(0, 19.5f, -5.5f));
    EXPECT_FLOAT_EQ(c->timeFollow, 1);
}

TEST_F(Camera, offsetRaisedForTheBalloonReturnsToItsOrigin) {
    Runner();
    CameraController* c = Follower();
    Steps(10);
    c->UpdateDeltaPoint({0, 3, 0});
    EXPECT_EQ(c->offset(), kOffset + glm::vec3(0, 3, 0));
    c->ResetDeltaPoint();
    EXPECT_EQ(c->offset(), kOffset);
}

// The controller is told which animator to wait for through aniCamera. Thirty frames outside
// CameraMenuRun must not start the follow; entering that state must start it and disable the
// animator.
TEST_F(Camera, waitsForTheMenuAnimationToReachTheRunPose) {
    Runner();
    engine::SceneObject* o = engine::World::CreateObject("MainCamera");
    auto* animator = o->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("CameraMenu", nullptr);
    controller->AddState("CameraMenuRun", nullptr);
    animator->SetController(controller);
    auto* c = o->AddComponent<CameraController>();
    c->aniCamera = animator;
    Steps(30);
    EXPECT_FALSE(c->following());
    EXPECT_TRUE(c->waitingForMenu());
    animator->Play("CameraMenuRun");
    Steps(10);
    EXPECT_TRUE(c->following());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(c->waitingForMenu());
}

TEST_F(Camera, anotherAnimatorOnTheCameraDoesNotHoldTheFollow) {
    // The main page sits on the camera with its own animation.
    Runner();
    engine::SceneObject* o = engine::World::CreateObject("MainCamera");
    auto* page = o->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("PageIdle", nullptr);
    page->SetController(controller);
    // aniCamera stays unset here, so the page's animator is neither waited for nor disabled.
    auto* c = o->AddComponent<CameraController>();
    Steps(10);
    EXPECT_TRUE(c->following());
    EXPECT_TRUE(page->enabled());
}

}  // namespace
}  // namespace velmora::game::testing
