// The fence light's colour cycle. (Drawing types only: no physics here.)
#include "game/gameplay/change_light_fence.h"

#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::game::testing {
namespace {

// Runs a lamp for a simulated minute and records each material swap with its time, then checks the
// order of the swaps and the gaps between them.
class FenceLight : public engine::testing::EngineResetTest {
  protected:
    FenceLight() : EngineResetTest(3) {}
};

TEST_F(FenceLight, cyclesRedGreenYellowEveryFiveToTenSeconds) {
    engine::SceneObject* lamp = engine::World::CreateObject("Light");
    auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
    auto* light = lamp->AddComponent<ChangeLightFence>();
    light->lightRed = engine::Material::Unlit({1, 0, 0, 1});
    light->lightGreen = engine::Material::Unlit({0, 1, 0, 1});
    light->lightYellow = engine::Material::Unlit({1, 1, 0, 1});
    const engine::MaterialPtr authored = engine::Material::Unlit();
    renderer->material = authored;
    std::vector<engine::Material*> seen;
    std::vector<double> changes;
    // Starting from the authored material keeps it out of the list, so the first entry is the
    // light's own first choice.
    engine::Material* current = authored.get();
    // 3000 frames of 0.02 s make 60 s, room for six changes even at ten seconds each.
    for (int i = 0; i < 50 * 60; ++i) {
        engine::FrameLoop::RunFrame(0.02f);
        if (renderer->material.get() != current) {
            current = renderer->material.get();
            seen.push_back(current);
            changes.push_back(engine::Time::time);
        }
    }
    // An assert, because the loop below indexes the first six entries.
    ASSERT_GE(seen.size(), 6u);
    // The first swap goes to green, then yellow, then red: i = 0, 1, 2, and again from i = 3.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(seen[i], (i % 3 == 0   ? light->lightGreen
                            : i % 3 == 1 ? light->lightYellow
                                         : light->lightRed)
                               .get())
            << i;
    for (size_t i = 0; i < changes.size(); ++i) {
        // The first gap counts from time 0. The limits are slightly wider than 5 to 10 s because a
        // change is only seen on a frame boundary.
        const double gap = changes[i] - (i ? changes[i - 1] : 0.0);
        EXPECT_GE(gap, 4.98);
        EXPECT_LE(gap, 10.05);
    }
}

}  // namespace
}  // namespace velmora::game::testing
