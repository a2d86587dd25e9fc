// Contact and trigger events as the runner's collision rules read them.
#include <algorithm>

#include "tests/engine/physics/physics_test_fixture.h"

namespace velmora::engine::testing {
namespace {

class ContactTest : public PhysicsTest {};

// Gives the last contact point in the volume's own space, where a standing hero's feet are at y =
// -0.5: the volume's centre is 1 above the root and its y scale is 2, so (0 - 1) / 2. Needs an
// event that carries contacts; an exit event has none.
glm::vec3 LocalOf(SceneObject* volume, const Collision& c) {
    EXPECT_FALSE(c.contacts.empty());
    return volume->transform().InverseTransformPoint(c.contacts.back().point);
}

TEST_F(ContactTest, landingOnSlidingFloorIsBelowAndDoesNotDragAndLeavingEndsContact) {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    auto* floorEvents = floor->AddComponent<ContactRecorder>();
    Hero hero = MakeHero({0, 0.3f, 0});
    hero.body->SetConstraints(kFreezeRotation);  // z free: only friction could drag it

    // 40 steps are 0.8 s, while a fall of 0.3 takes about 0.25 s, so the rest is time to settle.
    Steps(40);  // fall and settle
    ASSERT_EQ(hero.events->enters.size(), 1u);
    const Collision& land = hero.events->enters.back();
    EXPECT_EQ(land.gameObject.Get(), floor);
    EXPECT_EQ(land.instanceId, floor->GetInstanceID());
    // The recorder sits on the root, but the collider reported as its own is the one on the child
    // volume.
    EXPECT_EQ(land.thisCollider.Get(), hero.volume->GetComponent<Collider>());
    for (const ContactPoint& p : land.contacts) EXPECT_LE(p.separation, 0.0f);
    glm::vec3 l = LocalOf(hero.volume, land);
    // Local -0.4 is 0.2 above the feet in the world, (0.2 - 1) / 2, so anything lower counts as
    // standing on it.
    EXPECT_LT(l.y, -0.4f);
    EXPECT_NEAR(hero.root->transform().position().y, 0.0f, 0.05f);
    // The floor's object got the same contact, seen from its side.
    ASSERT_EQ(floorEvents->enters.size(), 1u);
    // The other side is named by the object holding the collider, not by the root that holds the
    // body.
    EXPECT_EQ(floorEvents->enters[0].gameObject.Get(), hero.volume);
    // Normals point towards the receiver: down into the floor for the floor.
    EXPECT_LT(floorEvents->enters[0].contacts.back().normal.y, -0.9f);
    EXPECT_GT(land.contacts.back().normal.y, 0.9f);

    // The track slides under the standing runner (moved after the step, as
    // the streamer does), until the floor's end passes under it.
    for (int i = 0; i < 20; ++i) {
        // The floor reaches to z = 2, so 20 moves of 0.1 bring its end to z = 0, right under the
        // hero's centre. The contact has to last through all of them.
        floor->transform().Translate({0, 0, -0.1f});
        Steps(1);
        EXPECT_NEAR(hero.root->transform().position().z, 0.0f,
                    0.01f);  // the floor moved 0.1 per step
        EXPECT_TRUE(hero.events->exits.empty()) << "step " << i;
    }
    // 15 more moves take the floor's end to z = -1.5, well past the capsule's radius of 0.5, so
    // the contact must have ended by then.
    for (int i = 0; i < 15; ++i) {
        floor->transform().Translate({0, 0, -0.1f});
        Steps(1);
    }
    ASSERT_EQ(hero.events->exits.size(), 1u);
    EXPECT_EQ(hero.events->exits[0].instanceId, floor->GetInstanceID());
    EXPECT_TRUE(hero.events->exits[0].contacts.empty());
    // Still the one enter from the landing: sliding did not break the contact and start it again.
    EXPECT_EQ(hero.events->enters.size(), 1u);
}

TEST_F(ContactTest, crossingTheSeamBetweenTwoPiecesBeginsTheNextBeforeEndingTheLast) {
    // Both pieces hang on one parent and move as one, so the seam between them stays closed. It
    // starts at z = 2 and passes under the hero after 20 of the 40 moves; at the end PieceB lies
    // where PieceA began.
    SceneObject* track = World::CreateObject("Track");
    Box("PieceA", {0, -0.5f, 0}, {4, 1, 4}, track);
    Box("PieceB", {0, -0.5f, 4}, {4, 1, 4}, track);
    Hero hero = MakeHero({0, 0.05f, 0});
    Steps(20);
    for (int i = 0; i < 40; ++i) {
        track->transform().Translate({0, 0, -0.1f});
        Steps(1);
    }
    // The new contact begins before the old one ends, so code that counts ground contacts does not
    // drop to zero at the seam.
    EXPECT_EQ(hero.events->log, (std::vector<std::string>{"+PieceA", "+PieceB", "-PieceA"}));
    // The height is checked too, since a seam that caught the capsule would lift it.
    EXPECT_NEAR(hero.root->transform().position().y, 0.0f, 0.02f);
}

TEST_F(ContactTest, sideContactPointLiesToTheSideInColliderSpace) {
    Hero hero = MakeHero({0, 0, 0});
    // There is no floor in this scene; with gravity on the hero would drop while it moves
    // sideways.
    hero.body->SetUseGravity(false);
    SceneObject* wall = Box("Wall", {1.5f, 1, 0}, {1, 3, 3});
    // The wall's face is at x = 1 and the capsule's radius is 0.5, so the root should stop near x
    // = 0.5. Unhindered, 20 steps at speed 4 would carry it to 1.6.
    hero.body->SetVelocity({4, 0, 0});
    Steps(20);
    ASSERT_EQ(hero.events->enters.size(), 1u);
    EXPECT_EQ(hero.events->enters[0].gameObject.Get(), wall);
    glm::vec3 l = LocalOf(hero.volume, hero.events->enters[0]);
    EXPECT_GT(l.x, 0.05f);
    // Above the band near the feet that the landing test reads as ground, so a wall is not taken
    // for a floor.
    EXPECT_GT(l.y, -0.4f);
    // A solid wall stops the body.
    EXPECT_LT(hero.root->transform().position().x, 0.55f);
}

TEST_F(ContactTest, obstacleSlidingIntoTheRunnerMeetsItHeadOn) {
    SceneObject* track = World::CreateObject("Track");
    Box("Road", {0, -0.5f, 0}, {4, 1, 40}, track);
    SceneObject* barrier = Box("Barrier", {0, 1, 5}, {2, 2, 1}, track);
    Hero hero = MakeHero({0, 0.05f, 0});
    Steps(20);
    ASSERT_EQ(hero.events->log, std::vector<std::string>{"+Road"});
    // The barrier's face starts at z = 4.5 and has to reach the capsule's front at 0.5, which
    // takes 20 moves of 0.2; 30 leaves some slack. Stopping at the second enter keeps the first
    // touch as the latest event.
    for (int i = 0; i < 30 && hero.events->enters.size() < 2; ++i) {
        track->transform().Translate({0, 0, -0.2f});
        Steps(1);
    }
    ASSERT_EQ(hero.events->enters.size(), 2u);
    // Index 0 is the road the hero already stands on.
    const Collision& hit = hero.events->enters[1];
    EXPECT_EQ(hit.gameObject.Get(), barrier);
    glm::vec3 l = LocalOf(hero.volume, hit);
    EXPECT_GT(l.y, -0.4f);                         // not from below
    EXPECT_LE(std::abs(l.x), 0.05f);               // not from the side
    EXPECT_GT(hit.contacts.back().point.z, 0.3f);  // in front
}

TEST_F(ContactTest, triggersReportEnterAndExitToBothSidesAndNeverPush) {
    Hero hero = MakeHero({-3, 0, 0});
    hero.body->SetUseGravity(false);
    SceneObject* coin = Trigger("Coin", {0, 1, 0}, 0.5f);
    auto* coinEvents = coin->AddComponent<ContactRecorder>();
    // In 1.2 s the hero goes from x = -3 to 3. The coin and the capsule both have radius 0.5, so
    // they overlap from about x = -1 to 1 and both events fall within the run.
    hero.body->SetVelocity({5, 0, 0});
    Steps(60);
    EXPECT_EQ(hero.events->triggerEnters, std::vector<std::string>{"Coin"});
    EXPECT_EQ(hero.events->triggerExits, std::vector<std::string>{"Coin"});
    EXPECT_EQ(coinEvents->triggerEnters, std::vector<std::string>{"myCollider"});
    EXPECT_TRUE(hero.events->enters.empty());
    // An unchanged speed shows that the coin did not slow the body in passing.
    EXPECT_NEAR(hero.body->velocity().x, 5.0f, 1e-3f);
}

TEST_F(ContactTest, kinematicBodyMeetsTriggersButNotStaticSolids) {
    Hero hero = MakeHero({0, 0, 0});
    hero.body->SetKinematic(true);
    // The floor's top is at y = 0.1. A dynamic body would get a contact here and be pushed up; a
    // kinematic one gets neither.
    Box("Floor", {0, -0.4f, 0}, {4, 1, 4});  // overlaps the hero's feet
    Trigger("Coin", {0, 1, 0}, 0.5f);
    Steps(3);
    EXPECT_TRUE(hero.events->enters.empty());
    EXPECT_EQ(hero.events->triggerEnters, std::vector<std::string>{"Coin"});
    EXPECT_EQ(hero.root->transform().position(), glm::vec3(0.0f));
}

// One way for a collider to go away. handleSurvives tells whether the exit event's object handle
// still resolves afterwards: it does for an object that is merely switched off, not for a
// destroyed one.
struct Leaving {
    const char* name;
    void (*leave)(SceneObject*);
    bool handleSurvives;
};

class ContactLeaving : public PhysicsTest, public ::testing::WithParamInterface<Leaving> {};

// Settled: the other side's leaving ends the contact, so none stays open.
TEST_P(ContactLeaving, contactEndsWhenTheOtherColliderLeaves) {
    const Leaving& c = GetParam();
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    // Read up front, because the floor may be gone by the time the exit is checked. The id in the
    // event stays usable even when the handle is empty.
    int floorId = floor->GetInstanceID();
    Hero hero = MakeHero({0, 0.1f, 0});
    Steps(20);
    ASSERT_EQ(hero.events->enters.size(), 1u);
    c.leave(floor);
    Steps(2);  // a destroy lands at the end of the frame, its end one step later
    ASSERT_EQ(hero.events->exits.size(), 1u);
    EXPECT_EQ(hero.events->exits[0].instanceId, floorId);
    EXPECT_EQ(static_cast<bool>(hero.events->exits[0].gameObject), c.handleSurvives);
    // 0.1 s of free fall is about 0.05, enough to pass the -0.03 limit and prove that nothing
    // invisible still carries the hero.
    Steps(5);  // and it falls
    EXPECT_LT(hero.root->transform().position().y, -0.03f);
    EXPECT_EQ(hero.events->exits.size(), 1u);
}

// The last argument turns each case's name into the test's suffix, so a failure shows which way of
// leaving broke.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactLeaving,
    ::testing::Values(
        Leaving{"deactivated", [](SceneObject* o) { o->SetActive(false); }, true},
        Leaving{"disabled", [](SceneObject* o) { o->GetComponent<Collider>()->SetEnabled(false); },
                true},
        Leaving{"destroyed", [](SceneObject* o) { World::Destroy(o); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, squashingTheColliderAtRunTimeChangesWhatItTouches) {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    Hero hero = MakeHero({0, 0, 0});
    // A bar the standing runner reaches into and the rolling one passes under.
    SceneObject* bar = World::CreateObject("Bar");
    // The bar spans y 1.3 to 1.7. The standing volume reaches up to 2 and so overlaps it.
    bar->transform().SetPosition({0, 1.5f, 0});
    auto* barBox = bar->AddComponent<BoxCollider>();
    barBox->SetSize({4, 0.4f, 1});
    barBox->SetTrigger(true);
    Steps(5);
    EXPECT_EQ(hero.events->triggerEnters, std::vector<std::string>{"Bar"});

    Transform& v = hero.volume->transform();
    // Scale and position have to change together: at half the height the centre must drop from 1
    // to 0.5 for the bottom to stay at 0. The top is then at 1, under the bar's 1.3.
    v.SetLocalScale({1, 1, 1});
    v.SetLocalPosition({0, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(hero.events->triggerExits, std::vector<std::string>{"Bar"});
    EXPECT_NEAR(hero.volume->GetComponent<Collider>()->bounds().max().y, 1.0f, 0.05f);
    // The feet stay put: the ground contact neither ends nor begins again.
    EXPECT_EQ(hero.events->log, std::vector<std::string>{"+Floor"});

    // Widened for a flight: now it reaches a pickup beside the lane.
    Trigger("SideCoin", {1.2f, 0.5f, 0}, 0.3f);
    Steps(2);
    EXPECT_EQ(hero.events->triggerEnters.size(), 1u);
    // The coin's near side is at x = 0.9. The capsule's radius of 0.5 falls short of it; doubled
    // to 1 it overlaps.
    v.SetLocalScale({2, 1, 1});
    Steps(2);
    EXPECT_EQ(hero.events->triggerEnters.back(), "SideCoin");
}

TEST_F(ContactTest, triggerCarriedByABodyMeetsOthersButNeverItsOwnBody) {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    Hero hero = MakeHero({0, 0, 0});
    SceneObject* magnet = World::CreateObject("Magnet", hero.root);
    auto* range = magnet->AddComponent<SphereCollider>();
    range->SetRadius(2.5f);
    range->SetTrigger(true);
    // The magnet has no body of its own, so its collider belongs to the one found on its parent.
    EXPECT_EQ(range->attachedRigidbody(), hero.body);
    Trigger("Coin", {2, 1, 0}, 0.3f);  // inside the range, clear of the volume
    Steps(3);
    // Both enters may come in the same step, so the names are sorted to keep the test independent
    // of their order.
    std::vector<std::string> seen = hero.events->triggerEnters;
    std::sort(seen.begin(), seen.end());
    // The hero's own volume lies inside the range as well, but its name must not turn up.
    EXPECT_EQ(seen, (std::vector<std::string>{"Coin", "Floor"}));
    // Carried along: the coin drops out of range when the hero moves away.
    hero.root->transform().SetPosition({-3, 0, 0});
    Steps(2);
    // From x = -3 the coin at 2 is 5 away, beyond 2.5 + 0.3. The floor's edge at x = -2 is still
    // within range, so it reports no exit.
    EXPECT_EQ(hero.events->triggerExits, std::vector<std::string>{"Coin"});
}

TEST_F(ContactTest, aKeptRunnerLeavesTheOldSceneFloorAndLandsInTheNext) {
    Scenes::Register("First", [] { Box("OldFloor", {0, -0.5f, 0}, {4, 1, 4}); });
    Scenes::Register("Second", [] { Box("NewFloor", {0, -3.5f, 0}, {4, 1, 4}); });
    ASSERT_TRUE(Scenes::Load("First"));
    Hero hero = MakeHero({0, 0.05f, 0});
    // Marking the root keeps the child volume with it; the old floor is not marked and goes with
    // its scene.
    World::DontDestroyOnLoad(hero.root);
    Steps(10);
    ASSERT_TRUE(Scenes::Load("Second"));
    // The new floor's top is at y = -3. Falling that far takes about 0.8 s, or 40 steps, so 60
    // leave time to settle.
    Steps(60);
    // The old floor no longer exists when its exit arrives, so the recorder finds an empty handle
    // and logs "?" for the name.
    EXPECT_EQ(hero.events->log, (std::vector<std::string>{"+OldFloor", "-?", "+NewFloor"}));
    EXPECT_NEAR(hero.root->transform().position().y, -3.0f, 0.05f);
}

TEST_F(ContactTest, contactsReachComponentsOfTheColliderObjectAndTheBodyObject) {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    Hero hero = MakeHero({0, 0.2f, 0});
    // Recorders now sit on the collider's object and, twice, on the body's object. Each enabled
    // one gets the event once; the disabled one is passed over.
    auto* volumeEvents = hero.volume->AddComponent<ContactRecorder>();
    auto* disabled = hero.root->AddComponent<ContactRecorder>();
    disabled->SetEnabled(false);
    Steps(20);
    EXPECT_EQ(hero.events->enters.size(), 1u);
    EXPECT_EQ(volumeEvents->enters.size(), 1u);
    EXPECT_TRUE(disabled->enters.empty());
}

}  // namespace
}  // namespace velmora::engine::testing
