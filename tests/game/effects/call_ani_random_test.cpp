// The idle animation trigger of the menu's props.
#include "game/effects/call_ani_random.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

class IdleTrigger : public testing::StateFixture {};

TEST_F(IdleTrigger, firesOnlyWhileTheMainPageIsShownAndKeepsItsSchedule) {
    auto* mainPage = World::CreateObject("ContainMainGame");
    Modules::containMainGame = mainPage;
    // The prop sits under the main page, so hiding the page makes the prop inactive as well.
    auto* parent = World::CreateObject("Props", mainPage);
    auto* prop = World::CreateObject("Dog", parent);
    auto* animator = prop->AddComponent<engine::Animator>();
    auto* idle = prop->AddComponent<CallAniRandom>();
    idle->myAnimator = animator;
    // Equal bounds take the chance out of the delay: each wait is exactly half a second.
    idle->timeRandom = {0.5f, 0.5f};

    RunFrames(1);  // first frame: the first call is scheduled
    mainPage->SetActive(false);
    // Runs past the call due at 0.5 seconds. It must not set the trigger while the page is hidden,
    // yet must leave the next call pending.
    RunSeconds(0.6f);
    EXPECT_FALSE(animator->IsTriggerSet("TriPlay"));
    EXPECT_TRUE(idle->IsInvoking("PlayAnimation"));

    mainPage->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_TRUE(animator->IsTriggerSet("TriPlay"));
}

}  // namespace
}  // namespace velmora::game
