// The hook that switches its object off.
#include "game/effects/disable_me.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::World;

class DisableMeHook : public testing::StateFixture {};

TEST_F(DisableMeHook, switchesItsObjectOffWhenCalled) {
    auto* banner = World::CreateObject("Banner");
    banner->AddComponent<DisableMe>();
    // The method is reached by its name as a string, so the true result shows that DisableMe
    // answers to exactly this one. Renaming it would break such callers.
    EXPECT_TRUE(banner->SendMessage("DisableObjects"));
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace velmora::game
