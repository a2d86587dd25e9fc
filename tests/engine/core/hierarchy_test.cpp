/*
 * Checks how parent links shape transforms, lookups, activity and layers. Each case builds a small
 * tree with World::CreateObject, changes a parent or a transform, and reads the result back from
 * the child's side. Vectors are compared within a tolerance because the rotations go through
 * floating-point trigonometry. No frame is run here, so every effect must be visible as soon as
 * the call returns.
 */
#include <glm/gtc/epsilon.hpp>

#include "core_test_support.h"
#include "engine/core/layers.h"

namespace velmora::engine::testing {
namespace {

// Compares each component within 1e-4 and prints the actual vector on failure, since glm vectors
// have no gtest printer of their own.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

TEST_F(CoreTest, WorldTransformsComposeParentScaleRotationAndPosition) {
    SceneObject* parent = World::CreateObject("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    SceneObject* child = World::CreateObject("C", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns local +z into world +x; scale 2 doubles the offset.
    ExpectNear(child->transform().position(), {12, 0, 0});
    // Setting a world position must undo the parent's transform: the offset from (10, 0, 0) is (0,
    // 4, 0), yaw leaves y alone, and dividing by scale 2 gives local (0, 2, 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(CoreTest, EulerOrderIsRollThenPitchThenYaw) {
    // A point on +x, rolled 90 (to +y), then pitched 90 about x (to +z), then yawed 90 about y (to
    // +x).
    SceneObject* o = World::CreateObject("O");
    o->transform().SetLocalEulerAngles({90, 90, 90});
    ExpectNear(o->transform().TransformDirection({1, 0, 0}), {1, 0, 0});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(o->transform().TransformDirection({1, 0, 0}), {0, 1, 0});
    // Round trip through a quaternion keeps the angles.
    glm::vec3 angles{30, 200, 10};
    // This compares the numbers, not the rotations they stand for: a yaw of -160 would be the same
    // turn as 200 but would fail.
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(angles)), angles);
}

TEST_F(CoreTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    SceneObject* a = World::CreateObject("A");
    a->transform().SetLocalPosition({5, 0, 0});
    SceneObject* b = World::CreateObject("B");
    b->transform().SetLocalPosition({1, 1, 1});
    // With true the world position stays put and the local one is recomputed: (1, 1, 1) - (5, 0,
    // 0) = (-4, 1, 1).
    b->SetParent(a, true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});
    SceneObject* c = World::CreateObject("C");
    c->transform().SetLocalPosition({0, 60, 0});
    c->SetParent(a, false);  // creation position becomes the local one
    ExpectNear(c->transform().localPosition(), {0, 60, 0});
    ExpectNear(c->transform().position(), {5, 60, 0});
    // `c` already hangs under `a`, so accepting this would close a loop and leave neither with a
    // root; `a` stays parentless.
    a->SetParent(c);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(CoreTest, LookupsWalkChildrenInOrderAndSkipInactiveWhereTheyShould) {
    //  Root
    //  ├─ A ── Target(1)
    //  └─ Target(2) ── Deep
    SceneObject* root = World::CreateObject("Root");
    SceneObject* a = World::CreateObject("A", root);
    SceneObject* t1 = World::CreateObject("Target", a);
    SceneObject* t2 = World::CreateObject("Target", root);
    World::CreateObject("Deep", t2);
    EXPECT_EQ(root->FindChild("Target"), t2);       // direct children only
    EXPECT_EQ(root->FindDescendant("Target"), t1);  // preorder: A's subtree first
    // The search starts below the object it is called on, so a root never finds itself by name.
    EXPECT_EQ(root->FindDescendant("Root"), nullptr);
    EXPECT_EQ(root->GetChild(1), t2);
    EXPECT_EQ(t2->siblingIndex(), 1);
    t2->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), t2);

    // A null journal is fine for Probe, which then records nothing; here it serves only as a type
    // to look up.
    t1->AddComponent<Probe>(nullptr, "x");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), t1->GetComponent<Probe>());
    // Only A's flag changes. Target(1) drops out because a parent is inactive, and passing true
    // brings inactive objects back into the search.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(World::Find("Target"), t2);  // t1 is inactive now
    EXPECT_EQ(World::Find("Deep"), t2->FindChild("Deep"));
    t2->SetActive(false);
    EXPECT_EQ(World::Find("Target"), nullptr);
}

TEST_F(CoreTest, InstanceIdsAreUniqueAndLayersAreNamed) {
    SceneObject* a = World::CreateObject("A");
    SceneObject* b = World::CreateObject("B", a);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    int hero = Layers::Register("KVT-Hero");
    // Registering a name twice yields the same index, so separate callers can register a layer
    // without coordinating.
    EXPECT_EQ(Layers::Register("KVT-Hero"), hero);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    // `b` gets the layer as a child of `a`; the mask then sets the single bit at that layer's
    // index.
    a->SetLayerRecursively(hero);
    EXPECT_EQ(b->layer(), hero);
    EXPECT_EQ(Layers::Mask({"KVT-Hero"}), 1u << hero);
}

}  // namespace
}  // namespace velmora::engine::testing
