// Obstacles: show chances, alternates, the phase rules, driving, the horn
// and retirement behind the runner.
#include "game/gameplay/barrier_controller.h"

#include <gtest/gtest.h>

#include "game/gameplay/item_information.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {
namespace {

class Obstacles : public GameplayFixture {
  protected:
    // Places an obstacle by its middle, so it reaches half its length to either side along z.
    // Unless told otherwise it is 2 long and passes each draw.
    BarrierController* Obstacle(const std::string& name, glm::vec3 at, float length = 2,
                                int percent = 100) {
        engine::SceneObject* o = engine::World::CreateObject(name);
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<BarrierController>();
        b->lengthBarrier = length;
        b->percentShow = percent;
        return b;
    }
};

TEST_F(Obstacles, showChanceDecidesBetweenObstacleAndAlternate) {
    BarrierController* b = Obstacle("Block", {0, 0, 50}, 2, 60);
    BarrierController* other = Obstacle("Cone", {0, 0, 50});
    b->objectOther = &other->gameObject();
    int shown = 0, replaced = 0;
    for (int i = 0; i < 2000; ++i) {
        // CallStart hides one of the two, so both are put back before each round.
        b->gameObject().SetActive(true);
        other->gameObject().SetActive(false);
        b->CallStart();
        shown += b->gameObject().activeSelf() && b->startNow;
        replaced += other->gameObject().activeSelf() && !b->gameObject().activeSelf();
    }
    // Each round must end with exactly one of the pair on show. A round with both or neither would
    // be missing from this sum.
    EXPECT_EQ(shown + replaced, 2000);
    // A 60 percent chance to show leaves 40 percent for the alternate. Over 2000 draws the share
    // has a standard deviation of about 0.011, so a margin of 0.04 leaves room for chance and
    // still catches a wrong rate.
    EXPECT_NEAR(replaced / 2000.0, 0.40, 0.04);
    // 100 always shows, 0 never does.
    b->percentShow = 100;
    // The last round may have left the obstacle hidden, so CallStart itself has to bring it back.
    b->CallStart();
    EXPECT_TRUE(b->gameObject().activeSelf());
    b->percentShow = 0;
    b->CallStart();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(other->gameObject().activeSelf());
}

TEST_F(Obstacles, alternateChainsEndHiddenAndGroupsStartTheirPickups) {
    BarrierController* first = Obstacle("First", {0, 0, 50}, 2, 0);
    // A chance of 0 makes the second obstacle fail its draw too, so the start has to pass through
    // it to the coins.
    BarrierController* second = Obstacle("Second", {0, 0, 50}, 2, 0);
    engine::SceneObject* coins = engine::World::CreateObject("Coins");
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* c = engine::World::CreateObject("Coin", coins);
        c->transform().SetPosition({0, 1, 50.0f + i});
        engine::World::CreateObject("Mesh", c);
        c->AddComponent<ItemInformation>();
        // Hidden beforehand, so that an active coin proves that the chain reached it.
        c->SetActive(false);
    }
    first->objectOther = &second->gameObject();
    // The group has no BarrierController of its own. Starting it therefore means waking its
    // children and starting the pickup on each of them.
    second->objectOther = coins;
    first->CallStart();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    for (size_t i = 0; i < coins->childCount(); ++i) {
        EXPECT_TRUE(coins->GetChild(i)->activeSelf());
        EXPECT_TRUE(coins->GetChild(i)->GetComponent<ItemInformation>()->startNow);
    }
}

TEST_F(Obstacles, phaseAndFlightRules) {
    struct Case {
        StatusGame status;
        bool useBonus;
        float z;
        bool shown;
    };
    // Length 4: the near end is at z - 2.
    const std::vector<Case> cases{
        {StatusGame::play, false, 5, true},        {StatusGame::menu, false, 32, false},
        {StatusGame::menu, false, 32.5f, true},    {StatusGame::start, false, 20, false},
        {StatusGame::flyScene, false, 40, true},   {StatusGame::bonusEffect, false, 10, false},
        {StatusGame::bonusEffect, true, 10, true}, {StatusGame::over, false, 90, false},
        {StatusGame::pause, false, 90, false},     {StatusGame::stop, false, 90, false},
    };
    BarrierController* b = Obstacle("Block", {0, 0, 0}, 4);
    for (const Case& c : cases) {
        Modules::statusGame = c.status;
        Modules::useBonus = c.useBonus;
        b->transform().SetPosition({0, 0, c.z});
        // The case before may have hidden the obstacle, so each one starts from a visible one.
        b->gameObject().SetActive(true);
        b->CallStart();
        EXPECT_EQ(b->gameObject().activeSelf(), c.shown)
            << static_cast<int>(c.status) << " z " << c.z;
    }
    Modules::statusGame = StatusGame::play;
    Modules::useBonus = false;
    // While the guide is running obstacles stay away, even in a phase that would otherwise show
    // them.
    Modules::gameGuide = "YES";
    b->gameObject().SetActive(true);
    b->CallStart();
    EXPECT_FALSE(b->gameObject().activeSelf());
    Modules::gameGuide = "NO";
    // In flight, short obstacles are left out and vehicles stay.
    Modules::useRocket = true;
    BarrierController* train = Obstacle("Train", {0, 0, 60}, 24);
    // In flight the length decides: 3 is short enough to be left out, while the train of 24 stays.
    b->lengthBarrier = 3;
    b->gameObject().SetActive(true);
    b->CallStart();
    train->CallStart();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(train->gameObject().activeSelf());
}

TEST_F(Obstacles, vehicleDrivesOnlyWhenNearAndOnlyInPlay) {
    Hero({0, 0, 0});
    BarrierController* car = Obstacle("Car", {0, 0, 103}, 4);
    car->speedMove = -0.5f;
    Modules::speedGame = 1;
    car->CallStart();
    Steps(2);
    EXPECT_FLOAT_EQ(car->transform().position().z, 103);  // near end 101: too far still
    // The near end is now at 100, the first distance at which the car moves. Each step takes it on
    // by speedMove times speedGame, here -0.5, so one step gives 101.5 and three more give 100.
    car->transform().SetPosition({0, 0, 102});
    Steps(1);
    EXPECT_FLOAT_EQ(car->transform().position().z, 101.5f);
    Steps(3);
    EXPECT_FLOAT_EQ(car->transform().position().z, 100);
    Modules::statusGame = StatusGame::over;
    Steps(5);
    EXPECT_FLOAT_EQ(car->transform().position().z, 100);
    Modules::statusGame = StatusGame::play;
    // After a reset the car stands still even in play, until CallStart is called again.
    car->ResetBarrier();
    Steps(2);
    EXPECT_FLOAT_EQ(car->transform().position().z, 100);
}

TEST_F(Obstacles, retiredOnceItsFarEndIsBehindTheMargin) {
    // The far end is the middle plus half the length: -14.9 + 5 is -9.9, still short of the margin
    // at -10. At -15 it reaches -10 and the obstacle is retired.
    BarrierController* b = Obstacle("Train", {0, 0, -14.9f}, 10);
    b->CallStart();
    Steps(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
    b->transform().SetPosition({0, 0, -15});
    Steps(1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // An extra margin keeps it longer.
    b->gameObject().SetActive(true);
    // Moves the margin from -10 to -15, so the same obstacle in the same place is kept.
    b->farMoreHide = 5;
    b->CallStart();
    Steps(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(Obstacles, hornAndLightsGoOffOnceForTheRunnersLane) {
    Hero({0, 0, 0});
    auto clip = std::make_shared<engine::AudioClip>("Horn", 1000, std::vector<int16_t>(700));
    struct Case {
        float x;
        bool lights;
    };
    // The runner is at x 0, and the lane ends just short of 5 to the side: 4.9 sets off the
    // lights, 5 does not.
    for (const Case& c : {Case{0, true}, Case{4.9f, true}, Case{5, false}}) {
        BarrierController* car = Obstacle("Car", {c.x, 0, 72}, 4);
        car->audioHorn = clip;
        car->listLights = engine::World::CreateObject("Lights", &car->gameObject());
        car->speedMove = -1;
        car->CallStart();
        // The start switches the lights off, although the object was created active.
        EXPECT_FALSE(car->listLights->activeSelf());
        Steps(1);
        EXPECT_FALSE(car->statusPlay);  // middle at 71.22: not yet
        Steps(2);
        // The flag is set for the car in the next lane too: it records that the test was made, not
        // that the horn sounded.
        EXPECT_TRUE(car->statusPlay);
        EXPECT_EQ(car->listLights->activeSelf(), c.lights) << c.x;
        // Silent for good once the test failed, even back in the lane.
        car->transform().SetPosition({0, 0, 60});
        Steps(1);
        EXPECT_EQ(car->listLights->activeSelf(), c.lights) << c.x;
        // Removes the car, so that the next case has the road to itself.
        engine::World::Destroy(&car->gameObject());
    }
}

}  // namespace
}  // namespace velmora::game::testing
