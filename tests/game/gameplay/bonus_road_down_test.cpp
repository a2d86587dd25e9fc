// The bonus road that gives way when the runner lands on it, through real
// contacts with a falling runner stand-in.
#include "game/gameplay/bonus_road_down.h"

#include <gtest/gtest.h>

#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {
namespace {

class GivingRoad : public GameplayFixture {
  protected:
    // The object that is touched is also the one that moves, because parentTran points back at the
    // road itself. The percentage is the chance that a landing sets it off.
    BonusRoadDown* Road(int percent = 100) {
        engine::SceneObject* road = engine::World::CreateObject("Road");
        road->AddComponent<engine::BoxCollider>()->SetSize({5, 1, 10});
        auto* down = road->AddComponent<BonusRoadDown>();
        down->parentTran = road;
        down->percentPlay = percent;
        return down;
    }
};

TEST_F(GivingRoad, runnerLandingRunsDipSpringBackAndDrop) {
    BonusRoadDown* road = Road();
    engine::SceneObject* hero = Hero({0, 2, 0}, false);
    // Waits for the real contact, but for 60 steps at most, so a landing that is never noticed
    // fails the test and does not hang it.
    for (int i = 0; i < 60 && !road->statusRun; ++i) Steps(1);
    ASSERT_TRUE(road->statusRun);
    EXPECT_TRUE(road->startRunStart);
    float lowest = 0;
    for (int i = 0; i < 100 && (road->startRunStart || road->startRunEnd); ++i) {
        Steps(1);
        // The lowest point is tracked on each step, because by the end of the loop the road has
        // come back up.
        lowest = std::min(lowest, road->transform().position().y);
    }
    // About 3.2 down and back up again, then a short wait.
    EXPECT_NEAR(lowest, -3.2f, 0.4f);
    const float rest = road->transform().position().y;
    EXPECT_NEAR(rest, 0, 0.4f);
    int waited = 0;
    for (; waited < 40 && !road->GetStatusTrap(); ++waited) Steps(1);
    EXPECT_TRUE(road->GetStatusTrap());
    // The wait before the drop is checked as a range of 4 to 26 steps, not as one fixed number.
    EXPECT_GE(waited, 4);
    EXPECT_LE(waited, 26);
    for (int i = 0; i < 150; ++i) Steps(1);
    EXPECT_FALSE(road->GetStatusTrap());
    // Measured from where the road came to rest, which may be up to 0.4 away from 0.
    EXPECT_NEAR(rest - road->transform().position().y, 140, 3);
    static_cast<void>(hero);
    // Laid again: idle, waiting for the next landing.
    road->gameObject().SetActive(false);
    // Switching the object off and on is what clears the state of the last run.
    road->gameObject().SetActive(true);
    EXPECT_FALSE(road->statusRun);
    EXPECT_FALSE(road->startRunTrap);
}

TEST_F(GivingRoad, contactsOfOtherObjectsOrAFailedDrawStartNothing) {
    BonusRoadDown* road = Road();
    engine::SceneObject* box = engine::World::CreateObject("Crate");
    box->transform().SetPosition({0, 2, 0});
    box->AddComponent<engine::Rigidbody>();
    box->AddComponent<engine::BoxCollider>();
    // As many steps as the landing test allows, so the crate has had its time to hit the road.
    Steps(60);
    EXPECT_FALSE(road->statusRun);
    EXPECT_EQ(road->transform().position().y, 0);
    // With a chance of 0 the runner's own landing fails the draw as well.
    BonusRoadDown* never = Road(0);
    // Set 20 to the side, clear of the first road and its crate.
    never->transform().SetPosition({20, 0, 0});
    Hero({20, 2, 0}, false);
    Steps(60);
    EXPECT_FALSE(never->statusRun);
}

}  // namespace
}  // namespace velmora::game::testing
