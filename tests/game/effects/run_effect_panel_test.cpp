// The self-opening panels.
#include "game/effects/run_effect_panel.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Runs two panels: one opens by itself on its first frame and is destroyed between about 1.0 and
// 1.2 seconds later, the other has startOpen off and waits to be told to close.
class SelfOpeningPanel : public testing::StateFixture {};

TEST_F(SelfOpeningPanel, opensAndGoesAway) {
    auto* object = World::CreateObject("PanelBonus");
    auto* animator = object->AddComponent<engine::Animator>();
    object->AddComponent<RunEffectPanel>();
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle.
    engine::Ref<SceneObject> panel(object);
    RunFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet("TriOpen"));
    RunSeconds(1.0f);
    EXPECT_TRUE(panel);
    RunSeconds(0.2f);
    EXPECT_FALSE(panel);

    auto* cover = World::CreateObject("Cover");
    auto* coverAnimator = cover->AddComponent<engine::Animator>();
    cover->AddComponent<RunEffectPanel>()->startOpen = false;
    // Well past the first panel's lifetime, so an opening on a timer would show here too.
    RunSeconds(2);
    EXPECT_FALSE(coverAnimator->IsTriggerSet("TriOpen"));
    EXPECT_TRUE(cover->SendMessage("CallClose"));
    EXPECT_TRUE(coverAnimator->IsTriggerSet("TriClose"));
}

}  // namespace
}  // namespace velmora::game
