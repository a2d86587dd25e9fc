// The spinning quads.
#include "game/effects/rotate_quads.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Runs one second in steps of 0.02, which makes 50 steps, and expects 100 degrees about z, or 2
// degrees a step. The tolerance absorbs the rounding of the summed steps.
class QuadSpin : public testing::StateFixture {};

TEST_F(QuadSpin, turnsAboutTheDepthAxisPerPhysicsStep) {
    auto* object = World::CreateObject("Quad");
    object->AddComponent<RotateQuads>();
    RunSeconds(1.0f, 0.02f);
    EXPECT_NEAR(object->transform().localEulerAngles().z, 100, 1e-3);
    EXPECT_EQ(object->transform().localEulerAngles().x, 0);
}

}  // namespace
}  // namespace velmora::game
