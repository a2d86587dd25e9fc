// Body modes and velocity control as the runner's movement uses them.
#include "tests/engine/physics/physics_test_fixture.h"

namespace velmora::engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
  protected:
    // Makes a dynamic sphere with default size and mass. The World holds the object; the body is
    // returned because the tests steer it directly.
    Rigidbody* Ball(const glm::vec3& position) {
        SceneObject* o = World::CreateObject("Ball");
        o->transform().SetPosition(position);
        o->AddComponent<SphereCollider>();
        return o->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, gravityFollowsTheBodyFlagAndTheWorldSetting) {
    Rigidbody* falling = Ball({0, 10, 0});
    Rigidbody* floating = Ball({5, 10, 0});
    floating->SetUseGravity(false);
    Steps(50);  // one second
    // The margin allows for the error of moving in fixed steps compared with the exact 4.905.
    EXPECT_NEAR(falling->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(floating->transform().position().y, 10.0f);

    Physics::SetGravity({0, -20, 0});
    falling->SetVelocity({0, 0, 0});
    Steps(50);
    EXPECT_NEAR(falling->velocity().y, -20.0f, 0.1f);
    floating->SetUseGravity(true);
    // One step at the new gravity gives 20 * 0.02 = 0.4. The default would give about 0.2, so the
    // limit of 0.3 also shows that the changed setting reaches a body whose gravity was off.
    Steps(1);
    EXPECT_LT(floating->velocity().y, -0.3f);
}

TEST_F(RigidbodyTest, kinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* body = Ball({0, 2, 0});
    body->SetKinematic(true);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(body->transform().position(), glm::vec3(0, 2, 0));
    body->transform().SetPosition({1, 3, 0});
    Steps(1);
    // A kinematic body takes its pose from the transform, so the step must carry the new place
    // over to the body.
    EXPECT_EQ(body->position(), glm::vec3(1, 3, 0));
    // Back to dynamic: falls from where it was put.
    body->SetKinematic(false);
    // 0.2 s of falling takes it about 0.2 below 3. The push of 100 from before must not come back
    // now, or the body would shoot upwards.
    Steps(10);
    EXPECT_LT(body->transform().position().y, 2.9f);
    EXPECT_NEAR(body->transform().position().x, 1.0f, 1e-5f);
}

struct ForceCase {
    ForceMode mode;
    float expectedVelocity;  // for a push of 10 on a body of mass 4 over one step
};

class RigidbodyForce : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(RigidbodyForce, forceModesScaleByMassAsNamed) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(4);
    body->AddForce({0, -10, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().y, -GetParam().expectedVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForce,
                         ::testing::Values(ForceCase{ForceMode::VelocityChange, 10},
                                           ForceCase{ForceMode::Impulse, 2.5f},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Force, 2.5f * 0.02f}));

// Notes the transform's height and the body's height at the same moment in Update, which the test
// can't read from outside once the frame has ended.
class PoseProbe : public Component {
  public:
    float seenY = 0;
    float simulatedY = 0;
    void Update() override {
        seenY = transform().position().y;
        simulatedY = gameObject().GetComponent<Rigidbody>()->position().y;
    }
};

class RigidbodyInterpolation : public RigidbodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RigidbodyInterpolation, blendsTheDrawnPoseOnlyBetweenFramesWhenOn) {
    const bool interpolate = GetParam();
    SceneObject* o = World::CreateObject("Ball");
    o->transform().SetPosition({0, 10, 0});
    o->AddComponent<SphereCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->SetInterpolate(interpolate);
    auto* probe = o->AddComponent<PoseProbe>();
    bool blended = false;
    for (int frame = 0; frame < 30; ++frame) {
        // A frame of 1/60 s is shorter than the step of 1/50 s, so most frames end between two
        // steps and leave something to blend.
        FrameLoop::RunFrame(1.0f / 60);
        // Game code must see the simulated pose in Update, even when the frame before ended with a
        // blended one in the transform.
        EXPECT_NEAR(probe->seenY, probe->simulatedY, 1e-5f);
        float drawn = o->transform().position().y;
        EXPECT_GE(drawn, body->position().y - 1e-5f);  // falling: the blend lags behind
        // Latches: one frame drawn clearly above the body is enough to show blending, and with it
        // off no frame may do so.
        blended |= drawn > body->position().y + 1e-4f;
    }
    EXPECT_EQ(blended, interpolate);
}

INSTANTIATE_TEST_SUITE_P(OnOff, RigidbodyInterpolation, ::testing::Bool());

TEST_F(RigidbodyTest, aFastFallStopsOnAThinFloorInsteadOfPassingThrough) {
    Box("ThinFloor", {0, -0.1f, 0}, {10, 0.2f, 10});
    Hero hero = MakeHero({0, 4, 0});
    // From y = 4 a single step would end at -4, far beyond a floor only 0.2 thick, so checking for
    // overlap after each step would miss it.
    hero.body->AddForce({0, -400, 0}, ForceMode::VelocityChange);  // 8 units a step
    Steps(10);
    EXPECT_NEAR(hero.root->transform().position().y, 0.0f, 0.1f);
    // One enter also shows that the hero did not bounce off and land again.
    EXPECT_EQ(hero.events->enters.size(), 1u);
}

}  // namespace
}  // namespace velmora::engine::testing
