// The speed particles' tilt.
#include "game/effects/rotate_particle_speed.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Checks the tilt as a plain calculation on given screen sizes, then as the y angle the component
// sets on its object in a frame.
class ParticleTilt : public testing::StateFixture {};

TEST_F(ParticleTilt, followsTheScreenShape) {
    RotateParticleSpeed tilt;
    // The values fit -110 - 25 * (1 - width / height): 480 / 800 is 0.6, which gives -110 - 10.
    // Square, wide and zero-height screens stay at -110.
    EXPECT_FLOAT_EQ(tilt.TiltFor({480, 800}), -120);
    EXPECT_FLOAT_EQ(tilt.TiltFor({1080, 1920}), -120.9375f);
    EXPECT_FLOAT_EQ(tilt.TiltFor({800, 800}), -110);
    EXPECT_FLOAT_EQ(tilt.TiltFor({1920, 1080}), -110);
    EXPECT_FLOAT_EQ(tilt.TiltFor({100, 1000}), -132.5f);
    EXPECT_FLOAT_EQ(tilt.TiltFor({480, 0}), -110);

    engine::Canvas::SetScreenSize({1080, 1920});
    auto* object = World::CreateObject("ParSpeedFly");
    object->AddComponent<RotateParticleSpeed>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles().y, -120.9375f);
    engine::Canvas::SetScreenSize({480, 800});
}

}  // namespace
}  // namespace velmora::game
