// Scene-tree utilities: lookups, worn item models, renderers and layers.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// These tests build small object trees, call the static Modules helpers on them and read the
// result back from the same objects. Bone lookup by name is what the worn-item helpers depend on:
// an item entry names a bone, and the model is hung there under a name that later hides or removes
// it. Renderer and layer changes walk a subtree in a similar way, and the tests pin down where
// each walk stops.
class SceneTree : public testing::StateFixture {};

// A renderer stand-in: the drawing module's renderer is any component.
class FakeRenderer : public engine::Component {};

TEST_F(SceneTree, childSearchIsDepthFirstAndSkipsTheObjectItself) {
    SceneObject* root = World::CreateObject("Bone");
    SceneObject* a = World::CreateObject("A", root);
    SceneObject* deep = World::CreateObject("Bone", a);
    World::CreateObject("Bone", root);
    // A is visited with its whole subtree before the second child of root, so the deeper Bone wins
    // over the direct one. The root shares the name and must not match itself.
    EXPECT_EQ(Modules::GetChildObject(root, "Bone"), deep);
    EXPECT_EQ(Modules::GetChildObject(root, "Missing"), nullptr);
    EXPECT_EQ(Modules::GetChildObject(nullptr, "Bone"), nullptr);
}

TEST_F(SceneTree, itemModelIsWornOnTheBoneOfItsBody) {
    SceneObject* hero = World::CreateObject("Hero");
    hero->transform().SetLocalPosition({4, 0, 0});
    SceneObject* spine = World::CreateObject("Spine", hero);
    SceneObject* foot = World::CreateObject("FootL", spine);
    foot->transform().SetLocalPosition({0, 1, 0});

    ItemAddHero shoe;
    shoe.model = engine::ObjectTemplate("Shoe", [](SceneObject& root) {
        root.transform().SetLocalScale({2, 2, 2});
    });
    // Entries are picked by body code, not by position: N01 comes second here. N02 names a bone
    // the hero lacks, which is a different failure from a code with no entry at all.
    shoe.setupItem = {{"N02", "Nothing", {}, {}, {1, 1, 1}},
                      {"N01", "FootL", {0, 0.5f, 0}, {0, 90, 0}, {0.5f, 1, 3}}};

    SceneObject* worn = Modules::SetModelUseItem(hero, "N01", shoe, "ShoeLeft", true);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->name(), "ShoeLeft");
    EXPECT_EQ(worn->parent(), foot);
    EXPECT_EQ(worn->transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(worn->transform().localEulerAngles(), glm::vec3(0, 90, 0));
    // The entry's scale multiplies the template's own: 2 * 0.5 = 1, 2 * 1 = 2 and 2 * 3 = 6.
    // Position and angles are the entry's values, local to the bone.
    EXPECT_EQ(worn->transform().localScale(), glm::vec3(1, 2, 6));

    EXPECT_EQ(Modules::SetModelUseItem(hero, "N09", shoe, "X", true), nullptr);  // no body entry
    EXPECT_EQ(Modules::SetModelUseItem(hero, "N02", shoe, "X", true), nullptr);  // no bone

    EXPECT_EQ(Modules::HideModelUseItem(hero, "ShoeLeft"), worn);
    EXPECT_FALSE(worn->activeSelf());
    // The Ref turns false once the object is destroyed, which a raw pointer could not show. A
    // frame must run first because destruction is deferred.
    engine::Ref<SceneObject> ref = worn;
    Modules::RemoveModelUseItem(hero, "ShoeLeft");
    RunFrames(1);
    EXPECT_FALSE(ref);
    Modules::RemoveModelUseItem(hero, "ShoeLeft");  // nothing left: no effect
}

TEST_F(SceneTree, renderersAreSwitchedExceptUnderSkippedChildren) {
    SceneObject* root = World::CreateObject("Root");
    SceneObject* body = World::CreateObject("Body", root);
    SceneObject* skis = World::CreateObject("Skis", root);
    SceneObject* board = World::CreateObject("Board", skis);
    auto* r0 = root->AddComponent<FakeRenderer>();
    auto* r1 = body->AddComponent<FakeRenderer>();
    auto* r2 = board->AddComponent<FakeRenderer>();
    // The component sits on Board, a child of Skis, so skipping a name has to skip everything
    // below it too.
    Modules::SetAllRenderer<FakeRenderer>(root, {"Skis"}, false);
    EXPECT_FALSE(r0->enabled());
    EXPECT_FALSE(r1->enabled());
    EXPECT_TRUE(r2->enabled());
}

TEST_F(SceneTree, layerIsSetOnTheObjectOrItsWholeSubtree) {
    const int hero = engine::Layers::Register("KVT-Hero");
    SceneObject* root = World::CreateObject("Root");
    SceneObject* child = World::CreateObject("Child", root);
    Modules::SetLayer(root, "KVT-Hero", false);
    EXPECT_EQ(root->layer(), hero);
    EXPECT_EQ(child->layer(), 0);
    Modules::SetLayer(root, "KVT-Hero", true);
    EXPECT_EQ(child->layer(), hero);
    Modules::SetLayer(root, "No-Such-Layer", true);  // unknown layer: nothing happens
    EXPECT_EQ(child->layer(), hero);
    Modules::SetLayer(root, "Default", true);
    EXPECT_EQ(child->layer(), 0);
}

}  // namespace
}  // namespace velmora::game
