// The placeholder that goes away once its picture is there.
#include "game/effects/auto_disable_me.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::World;

class PlaceholderSwitch : public testing::StateFixture {};

TEST_F(PlaceholderSwitch, goesOffOnceThePictureIsThere) {
    auto* picture = World::CreateObject("Avatar")->AddComponent<engine::Image>();
    auto* placeholder = World::CreateObject("Waiting");
    placeholder->AddComponent<AutoDisableMe>()->imageCheck = picture;
    // With no sprite set, the placeholder must still be on after a tenth of a second.
    RunSeconds(0.1f);
    EXPECT_TRUE(placeholder->activeSelf());
    // A default Sprite is enough, because what counts is that the pointer is set, not what the
    // sprite holds.
    picture->sprite = std::make_shared<engine::Sprite>();
    // A check made less often than this could miss the change.
    RunSeconds(0.05f);
    EXPECT_FALSE(placeholder->activeSelf());
}

}  // namespace
}  // namespace velmora::game
