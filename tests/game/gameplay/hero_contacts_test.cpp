// What a contact means: the geometric classes, landing, stumbles and the
// chaser's catch, crashes and the save-me offer, pickups.
#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/move_to_magnet.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Checks how a contact is classified and what it does to the run. Obstacle builds a barrier
// without a collider, and Touch hands the hero a made-up contact with it, so the geometry is exact
// and no physics step is needed. The hero sorts the contact into a TypeCollider, and from that,
// the barrier's type and the Modules flags follow a landing, a stumble, a catch or a crash. Two
// tests use real colliders to check the same path through physics, and the last ones cover
// pickups.
class HeroContacts : public HeroFixture {
  protected:
    engine::SceneObject* Obstacle(glm::vec3 at, TypeBarrier type = TypeBarrier::normal,
                                  TypeFalling falling = TypeFalling::front) {
        engine::SceneObject* o = engine::World::CreateObject("Obstacle");
        o->SetLayer(engine::Layers::NameToLayer("KVT-Barrier"));
        o->transform().SetPosition(at);
        // The y scale of 2 puts the top at y + 1. Tests that add a real collider set the scale
        // back to 1, so that its size is in world units.
        o->transform().SetLocalScale({1, 2, 1});
        auto* b = o->AddComponent<BarrierInformation>();
        b->typeBarrier = type;
        b->typeFalling = falling;
        return o;
    }

    // A contact with `other` at a point given in the hero volume's space.
    static void Touch(HeroController* h, engine::SceneObject* other, glm::vec3 local) {
        engine::Collision c;
        c.gameObject = other;
        c.instanceId = other->GetInstanceID();
        c.layer = other->layer();
        engine::ContactPoint p;
        // Converted through the volume's current transform, so the point follows the hero and his
        // roll. Standing at the origin, the volume is 2 high and centred at y 1, so local y -0.5
        // becomes 1 - 0.5 * 2 = 0, the ground.
        p.point = h->myCollider.Get()->transform().TransformPoint(local);
        c.contacts.push_back(p);
        h->OnCollisionEnter(c);
    }
};

// One contact and the class it must get. The obstacle position and the contact point both matter:
// a touch at local x 0.5 is a side hit when the obstacle stands at x 5, in another lane, but a
// head-on one when it stands at x 1, in the hero's own.
struct ClassCase {
    const char* name;
    glm::vec3 obstacle;  // world position (the hero is at the origin, lane 0)
    TypeBarrier type;
    bool rolling;
    glm::vec3 local;  // contact point in the hero volume's space
    TypeCollider expected;
};

class HeroContactClass : public HeroContacts, public ::testing::WithParamInterface<ClassCase> {};

// Take the two floor contacts at world y 0. With the obstacle at y -1 the top is at 0, level with
// the contact, so the hero has landed. At y 2 the top is at 3, more than 1.5 above the contact, so
// it is a wall, unless the barrier is neverFall.
TEST_P(HeroContactClass, classifiesByWhereItTouched) {
    const ClassCase& c = GetParam();
    HeroController* h = RunningHero();
    // The roll must come before Touch, which uses the volume's shape at that moment. Local y -0.2
    // counts as floor when rolling and as a head-on hit when standing.
    if (c.rolling) h->MoveDown(true);
    Modules::useJumper = true;  // classify only: a flight ignores what it meets
    engine::SceneObject* o = Obstacle(c.obstacle, c.type);
    Touch(h, o, c.local);
    EXPECT_EQ(h->lastContact(), c.expected);
}

// The obstacle's top is y + 1 (y scale 2); "low" is more than 1.5 below it.
INSTANTIATE_TEST_SUITE_P(Cases, HeroContactClass,
                         ::testing::Values(ClassCase{"landingOnTop",
                                                     {0, -1, 3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0, -0.5f, 0.3f},
                                                     TypeCollider::bottom},
                                           ClassCase{"underneathLowIsAWall",
                                                     {0, 2, 3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0, -0.5f, 0.3f},
                                                     TypeCollider::front},
                                           ClassCase{"standableIsNeverAWall",
                                                     {0, 2, 3},
                                                     TypeBarrier::neverFall,
                                                     false,
                                                     {0, -0.5f, 0.3f},
                                                     TypeCollider::bottom},
                                           ClassCase{"sideInOtherLane",
                                                     {5, 0, 0},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0.5f, 0, 0},
                                                     TypeCollider::right},
                                           ClassCase{"leftInOtherLane",
                                                     {-5, 0, 0},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {-0.5f, 0, 0},
                                                     TypeCollider::left},
                                           ClassCase{"sideInOwnLaneIsHeadOn",
                                                     {1, 0, 3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0.5f, 0, 0.5f},
                                                     TypeCollider::front},
                                           ClassCase{"ahead",
                                                     {0, 0, 3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0, 0, 0.5f},
                                                     TypeCollider::front},
                                           ClassCase{"behindIsGround",
                                                     {0, 0, -3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0, 0, -0.5f},
                                                     TypeCollider::bottom},
                                           ClassCase{"rollingRaisesTheFloorLine",
                                                     {0, -1, 3},
                                                     TypeBarrier::normal,
                                                     true,
                                                     {0, -0.2f, 0.3f},
                                                     TypeCollider::bottom},
                                           ClassCase{"standingDoesNot",
                                                     {0, -1, 3},
                                                     TypeBarrier::normal,
                                                     false,
                                                     {0, -0.2f, 0},
                                                     TypeCollider::front},
                                           ClassCase{"slowerOverrides",
                                                     {0, 0, 3},
                                                     TypeBarrier::slowSpeed,
                                                     false,
                                                     {0, 0, 0.5f},
                                                     TypeCollider::slower},
                                           ClassCase{"alwaysFallFromAbove",
                                                     {0, -1, 3},
                                                     TypeBarrier::alwaysFall,
                                                     false,
                                                     {0, -0.5f, 0},
                                                     TypeCollider::front}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroContacts, wallFlagsTurnHeadOnAndFloorIntoSides) {
    HeroController* h = RunningHero();
    // In flight the contact is classified but not acted on, so the first hit cannot end the run
    // before the second.
    Modules::useJumper = true;
    engine::SceneObject* o = Obstacle({0, 0, 3});
    o->GetComponent<BarrierInformation>()->isWallLeft = true;
    Touch(h, o, {0, 0, 0.5f});
    EXPECT_EQ(h->lastContact(), TypeCollider::left);
    // Cleared first, so the second answer can only come from the right flag. The same object is
    // used again, which shows that the flags are read at each contact.
    o->GetComponent<BarrierInformation>()->isWallLeft = false;
    o->GetComponent<BarrierInformation>()->isWallRight = true;
    Touch(h, o, {0, -0.5f, 0});
    EXPECT_EQ(h->lastContact(), TypeCollider::right);
}

// distanceEnemy carries the story: 2 is far, a stumble brings the chaser to 1, and another stumble
// while he is there is a catch, which sets it to 0.
TEST_F(HeroContacts, stumbleSlowsTheWorldAndTheSecondLetsTheChaserCatch) {
    HeroController* h = RunningHero();
    Modules::distanceEnemy = 2;
    // This is the world speed while the hero bounces back. Zero makes it easy to tell from the
    // normal 1 that returns when the bounce ends.
    Modules::speedSlowCollider = 0;
    h->MoveRight(true);
    // Three frames put the hero on his way to the lane at x 5, so the touch interrupts a side move
    // and the bounce has a lane to return to.
    Steps(3);
    Touch(h, Obstacle({5, 0, 0}), {0.5f, 0, 0});
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0) << "the track stops until the bounce ends";
    EXPECT_TRUE(h->isBouncing());
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    FramesUntil([&] { return !h->isBouncing(); });
    // The bounce ends in the lane he came from, not in the one he was heading for.
    EXPECT_FLOAT_EQ(At(h).x, 0);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
    // A second stumble before the chaser fell back: caught.
    h->MoveRight(true);
    Steps(3);
    Touch(h, Obstacle({5, 0, 0}), {0.5f, 0, 0});
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(h->statusHero, StatusHero::fallC);
    EXPECT_EQ(Modules::distanceEnemy, 0);
    EXPECT_EQ(h->currentClip(), TypeAniRun::dieCatch);
}

TEST_F(HeroContacts, chaserFallsBackAfterItsTime) {
    HeroController* h = RunningHero();
    Modules::distanceEnemy = 2;
    h->MoveRight(true);
    Steps(3);
    Touch(h, Obstacle({5, 0, 0}), {0.5f, 0, 0});
    EXPECT_EQ(Modules::distanceEnemy, 1);
    // timeFarEnemy is in seconds and a second is 50 frames of 0.02 s. The two extra frames leave
    // room for the timer to fire.
    Steps(Modules::timeFarEnemy * 50 + 2);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// The first bump has already brought the chaser near, so another stumble would count as a catch. A
// bump on the other side during the bounce must win over that: the result is fallB with
// dieBackScene, not fallC.
TEST_F(HeroContacts, sideBumpWhileBouncingBackIsFatal) {
    HeroController* h = RunningHero();
    Modules::distanceEnemy = 2;
    h->MoveRight(true);
    Steps(3);
    Touch(h, Obstacle({5, 0, 0}), {0.5f, 0, 0});
    ASSERT_TRUE(h->isBouncing());
    Touch(h, Obstacle({-5, 0, 0}), {-0.5f, 0, 0});
    EXPECT_EQ(h->statusHero, StatusHero::fallB);
    EXPECT_EQ(h->currentClip(), TypeAniRun::dieBackScene);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

TEST_F(HeroContacts, hoverboardAbsorbsAHeadOnCrash) {
    HeroController* h = RunningHero();
    Modules::useSkis = true;
    // The chaser starts near to show that the board saves the run even then, and that he is sent
    // back to 2.
    Modules::distanceEnemy = 1;
    Touch(h, Obstacle({0, 0, 3}), {0, 0, 0.5f});
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useSkis) << "the board is spent";
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

TEST_F(HeroContacts, slowingObstacleOnlyStumblesAndTheTutorialForgivesAll) {
    HeroController* h = RunningHero();
    Modules::distanceEnemy = 1;
    Touch(h, Obstacle({0, 0, 3}, TypeBarrier::slowSpeed), {0, 0, 0.5f});
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << "near chaser: the stumble is a catch";
    // The catch ended the run, so status and distance are put back by hand before the same
    // obstacle is met with the chaser far away.
    Modules::statusGame = StatusGame::play;
    Modules::distanceEnemy = 2;
    Touch(h, Obstacle({0, 0, 3}, TypeBarrier::slowSpeed), {0, 0, 0.5f});
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    // The chaser is at 1 again, where a stumble would normally be a catch and take the distance to
    // 0. In the tutorial it stays at 1.
    Modules::gameGuide = "YES";
    Touch(h, Obstacle({0, 0, 3}, TypeBarrier::slowSpeed), {0, 0, 0.5f});
    EXPECT_EQ(Modules::distanceEnemy, 1);
}

TEST_F(HeroContacts, flightIgnoresEverythingButTheBookkeeping) {
    HeroController* h = RunningHero();
    Modules::useRocket = true;
    Touch(h, Obstacle({0, 0, 3}), {0, 0, 0.5f});
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // The contact does not crash the hero, but it still clears the current clip.
    EXPECT_EQ(h->currentClip(), TypeAniRun::none);
}

// One kind of crash with the status and clip it must leave behind. The delay is the time in
// seconds from the crash until the save-me box opens.
struct CrashCase {
    const char* name;
    TypeFalling falling;
    StatusHero status;
    TypeAniRun clip;
    float delay;
};

class HeroCrash : public HeroContacts, public ::testing::WithParamInterface<CrashCase> {};

// A page that counts the calls the hero makes on it by name.
class SaveMeProbe : public engine::Component {
  public:
    int opened = 0;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override {
        // Answers the one call under test and returns true for handled. Other names go on to the
        // base class.
        if (method == "StartShowMessage") {
            ++opened;
            return true;
        }
        return Component::CallMethod(method, arg);
    }
};

TEST_P(HeroCrash, headOnCrashEndsTheRunAndOffersSaveMeAfterItsDelay) {
    const CrashCase& c = GetParam();
    HeroController* h = RunningHero();
    engine::SceneObject* box = engine::World::CreateObject("MesSaveMeBox");
    auto* probe = box->AddComponent<SaveMeProbe>();
    // Starts inactive, so that its becoming active is the sign that the offer was made.
    box->SetActive(false);
    Modules::mesSaveMeBox = box;
    // A catch does not come from an obstacle, so it is reported to the hero directly instead of
    // through a contact.
    if (c.falling == TypeFalling::policeCatch) {
        h->ColliderWithBarrier(c.falling);
    } else {
        Touch(h, Obstacle({0, 0, 3}, TypeBarrier::normal, c.falling), {0, 0, 0.5f});
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(h->statusHero, c.status);
    EXPECT_EQ(h->currentClip(), c.clip);
    // Brackets the delay by two frames on each side. For 1 s the box must still be closed after 48
    // frames and open after 52.
    Steps(static_cast<int>(c.delay * 50) - 2);
    EXPECT_FALSE(box->activeSelf());
    Steps(4);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(probe->opened, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroCrash,
    ::testing::Values(
        CrashCase{"front", TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1},
        CrashCase{"back", TypeFalling::back, StatusHero::fallA, TypeAniRun::dieBack, 1},
        CrashCase{"backScene", TypeFalling::backScene, StatusHero::fallB, TypeAniRun::dieBackScene,
                  2},
        CrashCase{"caught", TypeFalling::policeCatch, StatusHero::fallC, TypeAniRun::dieCatch, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The crash starts the wait for the offer, and stopping the game must cancel it. A front crash
// waits 1 s, so 100 frames, 2 s, are twice as long as needed. The stop also replaces the crash
// status fallA with fallB.
TEST_F(HeroContacts, stoppedRunNeverOffersSaveMe) {
    HeroController* h = RunningHero();
    engine::SceneObject* box = engine::World::CreateObject("MesSaveMeBox");
    box->SetActive(false);
    Modules::mesSaveMeBox = box;
    h->ColliderWithBarrier(TypeFalling::front);
    h->SetStopGame();
    EXPECT_EQ(h->statusHero, StatusHero::fallB);
    Steps(100);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Modules::statusGame, StatusGame::stop);
}

TEST_F(HeroContacts, realObstacleComingDownTheLaneCrashesTheRunner) {
    HeroController* h = RunningHero();
    engine::SceneObject* o = Obstacle({0, 1, 6});
    o->transform().SetLocalScale({1, 1, 1});
    // With a real collider the contact comes from the physics step. Height 2 centred at y 1 covers
    // the runner from the ground to his full height, so there is no way past above or below.
    o->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 1});
    // At 0.2 units a frame the obstacle covers the 6 units to the runner in 30 frames. The limit
    // of 100 only keeps a missed contact from looping on.
    for (int i = 0; i < 100 && Modules::statusGame == StatusGame::play; ++i) {
        o->transform().SetPosition(o->transform().position() - glm::vec3(0, 0, 0.2f));
        Steps(1);
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(h->statusHero, StatusHero::fallA);
}

TEST_F(HeroContacts, jumpClearsALowBarAndRollPassesUnderAHighOne) {
    HeroController* h = RunningHero();
    h->jumpNormalHeight = 2.5f;
    h->speedJumpNormal = 5;
    // Takes the lower and upper edge and works out centre and size. Edges 1.6 and 3.0 give a
    // centre at 2.3 and a height of 1.4.
    auto barAt = [&](float bottom, float top, float z) {
        engine::SceneObject* o = Obstacle({0, (bottom + top) / 2, z});
        o->transform().SetLocalScale({1, 1, 1});
        o->AddComponent<engine::BoxCollider>()->SetSize({4.2f, top - bottom, 0.5f});
        return o;
    };
    // The bar comes at 10 units per second; jump 0.15 s before it arrives.
    engine::SceneObject* low = barAt(0, 1.3f, 3);
    h->MoveUp(true);
    // 100 frames move the bar 20 units, from z 3 to z -17, well behind the runner. They also give
    // the jump time to end before the roll is tried.
    for (int i = 0; i < 100; ++i) {
        low->transform().SetPosition(low->transform().position() - glm::vec3(0, 0, 0.2f));
        Steps(1);
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // Lower than the runner's 2 units, higher than its 1 unit rolled.
    engine::SceneObject* high = barAt(1.6f, 3.0f, 2);
    h->MoveDown(true);
    // The centre of the high bar reaches the runner after 10 frames and ends at z -6. A roll lasts
    // about 25 frames, so he is still low when it passes.
    for (int i = 0; i < 40; ++i) {
        high->transform().SetPosition(high->transform().position() - glm::vec3(0, 0, 0.2f));
        Steps(1);
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroContacts, pickupsAreCountedOnceAndPulledCoinsLeftToTheMagnet) {
    HeroController* h = RunningHero();
    auto pickup = [&](TypeItems type) {
        engine::SceneObject* o = engine::World::CreateObject("Item");
        engine::World::CreateObject("Mesh", o);
        auto* item = o->AddComponent<ItemInformation>();
        item->typeItem = type;
        return o;
    };
    engine::SceneObject* coin = pickup(TypeItems::coin);
    h->OnTriggerEnter(*coin->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Modules::coinPlayer, 1);
    engine::SceneObject* pulled = pickup(TypeItems::coin);
    // A coin that carries this component is already being pulled, so touching it must not add to
    // the count. The total stays at 1.
    pulled->AddComponent<MoveToMagnet>();
    h->OnTriggerEnter(*pulled->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Modules::coinPlayer, 1);
    // Keys are compared with the count before the pickup, so the test holds whatever number the
    // player starts with.
    const int keys = Modules::totalKey;
    h->OnTriggerEnter(*pickup(TypeItems::key)->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Modules::totalKey, keys + 1);
    Modules::allowUseHoverbike = true;
    h->OnTriggerEnter(*pickup(TypeItems::startTunner)->AddComponent<engine::BoxCollider>());
    // The same flag decides the camera height: once a tunnel pickup clears it, the ceiling
    // compensation applies.
    EXPECT_FALSE(Modules::allowUseHoverbike);
}

TEST_F(HeroContacts, aBalloonPickupLeavesTheRunnerCarryingOneCopyWithoutACollider) {
    HeroController* h = RunningHero();
    // The template stands in for the balloon model. Its copy is recognised below by the "(Clone)"
    // added to the name.
    h->balloonCopy = engine::ObjectTemplate("HotAirBalloon", [](engine::SceneObject& root) {
        engine::World::CreateObject("Mesh", &root);
    });
    auto balloon = [] {
        engine::SceneObject* o = engine::World::CreateObject("Item");
        o->transform().SetPosition({5, 0, 0});
        o->AddComponent<ItemInformation>()->typeItem = TypeItems::balloon;
        return o->AddComponent<engine::BoxCollider>();
    };
    h->OnTriggerEnter(*balloon());
    engine::SceneObject* copy = h->gameObject().FindChild("HotAirBalloon(Clone)");
    ASSERT_NE(copy, nullptr);
    // The pickup has a collider but the carried copy must not, or it would take part in contacts
    // while hanging on the runner.
    EXPECT_EQ(copy->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
    // A second balloon replaces the first copy: the runner carries one.
    Modules::statusGame = StatusGame::play;
    h->OnTriggerEnter(*balloon());
    // One frame passes before counting, so a first copy that is only removed at the end of a frame
    // is gone by then.
    Steps(1);
    int copies = 0;
    for (size_t i = 0; i < h->gameObject().childCount(); ++i)
        copies += h->gameObject().GetChild(i)->name() == "HotAirBalloon(Clone)";
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace velmora::game::testing
