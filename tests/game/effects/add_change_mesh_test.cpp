// The extra model copied under an object.
#include "game/effects/add_change_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

class ExtraModel : public testing::StateFixture {};

TEST_F(ExtraModel, isCopiedUnderTheObject) {
    auto* hero = World::CreateObject("Hero");
    // The field is filled in before the first frame, which is when the copy must appear. The
    // callback builds the template's children under the root it is given.
    hero->AddComponent<AddChangeMesh>()->objectCheck = engine::ObjectTemplate(
        "Cap", [](SceneObject& root) { World::CreateObject("Peak", &root); });
    RunFrames(1);
    SceneObject* copy = hero->FindChild("Cap(Clone)");
    ASSERT_NE(copy, nullptr);
    // Finding Peak shows that the callback ran on the copy itself.
    EXPECT_NE(copy->FindChild("Peak"), nullptr);
}

}  // namespace
}  // namespace velmora::game
