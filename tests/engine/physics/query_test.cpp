// Rays, overlap spheres, bounds and contains-point.
#include "tests/engine/physics/physics_test_fixture.h"

namespace velmora::engine::testing {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, rayFromInsideTheHeroSkipsItAndHitsTheGroundBelow) {
    int terrain = Layers::Register("KVT-Terrain");
    // The top is at y = -1 and the ray below starts at y = 1, hence the expected distance of 2.
    SceneObject* ground = Box("Ground", {0, -1.5f, 0}, {4, 1, 40});
    ground->SetLayer(terrain);
    Hero hero = MakeHero({0, 0, 0});
    hero.body->SetUseGravity(false);
    glm::vec3 origin = hero.pointCheckRay->transform().position();

    // Run with the hero ignored and with nothing ignored: a ray that starts inside a collider must
    // pass out of it either way.
    for (const SceneObject* ignore :
         {static_cast<const SceneObject*>(hero.root), static_cast<const SceneObject*>(nullptr)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, {0, -1, 0}, hit, Physics::kInfinity,
                                     Layers::kEverything, ignore));
        EXPECT_EQ(hit.gameObject, ground);
        EXPECT_EQ(hit.layer, terrain);
        EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.gameObject->GetComponent<BoxCollider>(), hit.collider);
    }
    // The hero's own volume, seen from outside, is a hit; skipped when it is the caster.
    RaycastHit hit;
    // Coming from above, the ray meets the top of the capsule at y = 2 before the ground.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, hero.volume);
    EXPECT_EQ(hit.rigidbody, hero.body);
    // Naming the root as the caster also skips the collider on its child.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::kInfinity,
                                 Layers::kEverything, hero.root));
    EXPECT_EQ(hit.gameObject, ground);
}

TEST_F(QueryTest, raysHonourLengthLayerMaskTriggersAndActivity) {
    int barrier = Layers::Register("KVT-Barrier");
    // The underside is at y = 5.5, so the ray of length 5 further down ends just short of it.
    SceneObject* ceiling = Box("Ceiling", {0, 6, 0}, {4, 1, 4});
    ceiling->SetLayer(barrier);
    SceneObject* coin = Trigger("Coin", {0, 3, 0}, 0.5f);
    RaycastHit hit;
    // Triggers are not ceilings unless asked for.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.gameObject, ceiling);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, Physics::kInfinity, Layers::kEverything,
                                 nullptr, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject, coin);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, 5.0f));
    // The mask holds just layer 0, which leaves out the ceiling's layer, and the coin is a trigger
    // and stays skipped.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, Physics::kInfinity, Layers::Bit(0)));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
    // Moved between steps: a query in the same frame still sees the old
    // place only until it syncs; deactivated: gone at once.
    ceiling->transform().SetPosition({0, 20, 0});
    // No step runs here, so the moved transform has to be handed to the physics by hand before the
    // query.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 19.5f, 1e-3f);
    ceiling->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

TEST_F(QueryTest, aPooledColliderEnabledAgainIsWhereAndAsLargeAsItsObjectIsNow) {
    // Pieces keep their shape while disabled; one moved and scaled meanwhile
    // must not come back with the old size or place.
    SceneObject* piece = Box("Piece", {0, 0, 0}, {4, 1, 4});
    RaycastHit hit;
    // Two rounds, so that a shape kept from an earlier disable is also put back to use. No step or
    // sync runs in between: switching the piece must show in the very next query.
    for (int cycle = 0; cycle < 2; ++cycle) {
        piece->SetActive(false);
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
        piece->SetActive(true);
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit)) << "cycle " << cycle;
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
    piece->SetActive(false);
    piece->transform().SetPosition({0, 0, 20});
    piece->transform().SetLocalScale({2, 2, 2});
    piece->SetActive(true);
    // The old place must be empty now that the piece has gone to z = 20.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // x = 3 lies outside the old half width of 2 but inside the doubled one of 4, so this hit
    // proves the new size. The top has risen from 0.5 to 1 for the same reason.
    ASSERT_TRUE(Physics::Raycast({3, 5, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, piece);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(QueryTest, overlapSphereFindsTriggerPickupsAndFiltersByLayer) {
    int barrier = Layers::Register("KVT-Barrier");
    Trigger("CoinNear", {3, 0, 0}, 0.5f);                   // reaches 2.5
    Trigger("CoinFar", {3.6f, 0, 0}, 0.5f);                 // reaches 3.1
    SceneObject* wall = Box("Wall", {0, 0, 4}, {2, 2, 2});  // face at z = 3
    wall->SetLayer(barrier);
    // Well within the radius, so being inactive is the one thing that keeps it out of the result.
    SceneObject* hidden = Trigger("Hidden", {1, 0, 0}, 0.5f);
    hidden->SetActive(false);
    Hero hero = MakeHero({0, -1, -2.5f});  // its capsule's side at z = -2
    hero.body->SetUseGravity(false);
    Steps(1);

    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 3.0f);
    std::vector<std::string> names;
    for (Collider* c : all) names.push_back(c->gameObject().name());
    // The wall's face is exactly 3 away, so touching counts as overlapping. The list is compared
    // in order, which here is the order of creation.
    EXPECT_EQ(names, (std::vector<std::string>{"CoinNear", "Wall", "myCollider"}));

    std::vector<Collider*> barriers;
    // This form fills the caller's list and returns the count. Radius 15 reaches the coins and the
    // hero too, so the mask alone narrows the result to the wall.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 15.0f, barriers, Layers::Mask({"KVT-Barrier"})),
              1u);
    EXPECT_EQ(&barriers[0]->gameObject(), wall);
    // Without triggers CoinNear drops out, leaving the wall and the hero's volume.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f, Layers::kEverything, QueryTriggers::Ignore)
                    .size() == 2u);
}

TEST_F(QueryTest, boundsAndContainsPointFollowTheTransformWithScale) {
    SceneObject* parent = World::CreateObject("Piece");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* block = Box("Block", {0, 0, 0}, {2, 2, 2}, parent);
    block->transform().SetLocalPosition({0, 1, 0});
    auto* box = block->GetComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    // Scaled last and with no step after it, so the bounds must come from the transform as it is
    // now. They span x 9 to 11 and y 1 to 5.
    parent->transform().SetLocalScale({1, 2, 1});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);  // (1 + 0.5) * 2
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
    EXPECT_TRUE(b.Contains({10.9f, 4.9f, 0}));
    EXPECT_FALSE(b.Contains({11.1f, 3, 0}));

    block->transform().SetLocalEulerAngles({0, 45, 0});
    // Turned by 45 degrees, the box reaches out by half its diagonal: the root of 1 + 1.
    EXPECT_NEAR(box->bounds().extents.x, std::sqrt(2.0f), 1e-4f);
    // 1.3 along z is about 0.92 along each of the turned box's axes, inside its half size of 1.
    EXPECT_TRUE(box->ContainsPoint({10, 3, 1.3f}));
    // Inside the bounds but outside the box: the offset (1, 1) lies along one turned axis at 1.41,
    // so this fails if only the bounds are tested.
    EXPECT_FALSE(box->ContainsPoint({11, 3, 1}));

    auto* capsule = World::CreateObject("Capsule")->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // along z, radius 0.5, height 2
    EXPECT_TRUE(capsule->ContainsPoint({0, 0, 0.95f}));
    // The end cap is centred at z = 0.5. From there the point is 0.4 sideways and 0.45 along,
    // about 0.6 away, so it misses the radius of 0.5 though it lies within the length.
    EXPECT_FALSE(capsule->ContainsPoint({0.4f, 0, 0.95f}));
    EXPECT_NEAR(capsule->bounds().extents.z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace velmora::engine::testing
