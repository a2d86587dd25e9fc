// The pool switch of the main page.
#include "game/flow/check_active_main.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Toggles the main page and checks that the pool held in Modules follows it in both directions,
// and that the page still works when no pool is set.
class PoolSwitch : public testing::StateFixture {};

TEST_F(PoolSwitch, poolIsShownExactlyWhileTheMainPageIs) {
    SceneObject* pool = World::CreateObject("PoolTerrains");
    Modules::poolTerrains = pool;
    SceneObject* main = World::CreateObject("ContainMainGame");
    // Hidden first, so that the component meets a real change from hidden to shown below.
    main->SetActive(false);
    main->AddComponent<CheckActiveMain>();
    // Starts the pool in the opposite state, so only the page's showing can turn it on.
    pool->SetActive(false);
    main->SetActive(true);
    EXPECT_TRUE(pool->activeSelf());
    main->SetActive(false);
    EXPECT_FALSE(pool->activeSelf());
}

TEST_F(PoolSwitch, withoutAPoolTheMainPageStillOpensAndCloses) {
    SceneObject* main = World::CreateObject("ContainMainGame");
    main->AddComponent<CheckActiveMain>();
    main->SetActive(false);
    main->SetActive(true);
    EXPECT_TRUE(main->activeSelf());
}

}  // namespace
}  // namespace velmora::game
