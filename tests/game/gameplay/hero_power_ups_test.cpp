// Power-ups on the runner: timed ones with their panels, the close-once
// window, flights that replace each other, the multiplier and the board.
#include <gtest/gtest.h>

#include "game/gameplay/hero_controller.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/panel_show_use_item.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Gives power-ups to a running hero, through RunFunctionItem or UseSkis, and checks how they run,
// overlap and end. A timed item sets its Modules flag and puts a PanelShowUseItem under the
// container; the panel counts the time, and once it has closed, the flag, the run clip and a
// flight's speed boost go back. Steps are 0.02 s, so 50 make a second. SetUp makes the timed items
// last 1 second; a test that needs longer changes the duration before taking the item.
class PowerUps : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        container = engine::World::CreateObject("ContainMesItems");
        Modules::containMesItems = container;
        const Template panel("PanelShowEatItems", [](engine::SceneObject& root) {
            engine::World::CreateObject("RunTime", &root);
        });
        Modules::panelShowEatItemsLeft = panel;
        Modules::panelShowEatItemsRight = panel;
        for (Pair* range :
             {&Modules::timeUsePower, &Modules::timeUseMagnet, &Modules::timeUseRocket,
              &Modules::timeUseCable, &Modules::timeUseXPoint, &Modules::timeUseSkis})
            *range = Pair(1, 1);
    }

    PanelShowUseItem* PanelOf(TypeItems item) const {
        for (size_t i = 0; i < container->childCount(); ++i) {
            engine::SceneObject* child = container->GetChild(i);
            // A closed panel can still hang under the container until its object is really
            // destroyed; without this it would count as present.
            if (child->IsDestroyRequested()) continue;
            auto* panel = child->GetComponent<PanelShowUseItem>();
            if (panel && panel->typeItem == item) return panel;
        }
        return nullptr;
    }

    engine::SceneObject* container = nullptr;
};

TEST_F(PowerUps, sneakersLastTheirPanelsTimeThenEnd) {
    HeroController* h = RunningHero();
    h->RunFunctionItem(TypeItems::sneaker, 0, false);
    EXPECT_TRUE(Modules::usePower);
    ASSERT_NE(PanelOf(TypeItems::sneaker), nullptr);
    // 0.9 s, shortly before the end. With the 25 steps below it is 1.4 s, past the 1.3 s that run
    // and close take together.
    Steps(45);
    EXPECT_TRUE(Modules::usePower);
    // 1 s of steps, then the 0.3 s close.
    Steps(25);
    EXPECT_FALSE(Modules::usePower);
    EXPECT_EQ(PanelOf(TypeItems::sneaker), nullptr);
}

TEST_F(PowerUps, renewalWhileThePanelClosesKeepsThePowerUp) {
    HeroController* h = RunningHero();
    h->RunFunctionItem(TypeItems::magnet, 0, false);
    // 1.04 s: the time is up but the 0.3 s close is not, which is the gap a renewal has to handle.
    Steps(52);
    PanelShowUseItem* panel = PanelOf(TypeItems::magnet);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->closing());
    h->RunFunctionItem(TypeItems::magnet, 0, false);
    EXPECT_EQ(PanelOf(TypeItems::magnet), panel) << "renewed, not doubled";
    EXPECT_FALSE(panel->closing());
    // 0.6 s is longer than the old close and shorter than the renewed second, so a close left
    // pending would show here.
    Steps(30);
    EXPECT_TRUE(Modules::useMagnet) << "the pending close was cancelled";
    EXPECT_EQ(h->runState(), TypeAniRun::runMagnet);
    Steps(50);
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_EQ(h->runState(), TypeAniRun::runNormal);
}

TEST_F(PowerUps, jetpackFliesWhileItsPanelRunsThenFalls) {
    HeroController* h = RunningHero();
    Modules::timeUseRocket = Pair(3, 3);
    h->speedJumpRocket = 10;  // up in about a second
    h->RunFunctionItem(TypeItems::jetpack, 0, false);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    FramesUntil([&] { return At(h).y >= h->jumpRocketHeight; });
    Steps(60);
    EXPECT_FLOAT_EQ(At(h).y, h->jumpRocketHeight) << "held up while the panel runs";
    EXPECT_TRUE(Modules::useRocket);
    FramesUntil([&] { return !Modules::useRocket; }, 400);
    EXPECT_TRUE(h->isFalling());
    EXPECT_EQ(h->currentClip(), TypeAniRun::fallRocket);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
    EXPECT_EQ(h->runState(), TypeAniRun::runNormal);
}

TEST_F(PowerUps, jetpackDuringAHoverbikeFlightTakesOverWithItsBoost) {
    HeroController* h = RunningHero();
    h->RunFunctionItem(TypeItems::hoverbike, 0, false);
    Steps(20);
    h->RunFunctionItem(TypeItems::jetpack, 0, false);
    EXPECT_FALSE(Modules::useCable);
    EXPECT_TRUE(Modules::useRocket);
    EXPECT_EQ(h->runState(), TypeAniRun::runRocket);
    EXPECT_NE(h->currentClip(), TypeAniRun::fallCable) << "no fall clip for the ended flight";
    EXPECT_FLOAT_EQ(h->jumpTarget(), h->jumpRocketHeight);
    // Ending a flight sets the boost back to 1, so the hoverbike has to be ended before the
    // jetpack sets its own, or this would be 1.
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket);
}

TEST_F(PowerUps, sneakerTimePausesDuringAFlight) {
    HeroController* h = RunningHero();
    Modules::timeUseRocket = Pair(2, 2);
    h->RunFunctionItem(TypeItems::sneaker, 0, false);
    h->RunFunctionItem(TypeItems::jetpack, 0, false);
    Steps(60);
    // Both panels lived through the same 60 steps, but the jetpack was taken before the first of
    // them, so the sneakers have not used up any time.
    EXPECT_EQ(PanelOf(TypeItems::sneaker)->runTimeCool(), 0);
    EXPECT_GT(PanelOf(TypeItems::jetpack)->runTimeCool(), 50);
}

TEST_F(PowerUps, multiplierDoublesOnceAndReturnsToItsValue) {
    HeroController* h = RunningHero();
    Modules::xPointPlayer = 3;
    h->RunFunctionItem(TypeItems::xpoint, 0, false);
    h->RunFunctionItem(TypeItems::xpoint, 0, false);
    // A second pickup renews the time and must not double again to 12.
    EXPECT_EQ(Modules::xPointPlayer, 6);
    // A score booster bought meanwhile stays counted.
    h->RunFunctionItem(TypeItems::scoreBooster, 0, true);
    EXPECT_EQ(Modules::xPointPlayer, 7);
    const int stock = Modules::totalScoreBooster;
    h->RunFunctionItem(TypeItems::scoreBooster, 0, false);
    EXPECT_EQ(Modules::totalScoreBooster, stock + 1);
    Steps(80);
    EXPECT_FALSE(Modules::useXPoint);
    // The end takes back the 3 that the doubling added, 7 - 3 = 4, so the booster's point stays.
    // Restoring the old value would give 3 and lose it.
    EXPECT_EQ(Modules::xPointPlayer, 4);
}

TEST_F(PowerUps, hoverboardOnDoubleTapOnlyOnFootAndWithStock) {
    HeroController* h = RunningHero();
    Modules::totalSkis = 1;
    // The flag alone is enough to refuse the board; no real flight is started.
    Modules::useRocket = true;
    h->UseSkis();
    EXPECT_FALSE(Modules::useSkis) << "not during a flight";
    Modules::useRocket = false;
    h->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, 0);
    EXPECT_EQ(h->runState(), TypeAniRun::runSkis);
    ASSERT_NE(PanelOf(TypeItems::hoverboard), nullptr);
    Steps(70);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(h->runState(), TypeAniRun::runNormal);
    h->UseSkis();
    EXPECT_FALSE(Modules::useSkis) << "none left";
}

TEST_F(PowerUps, closingAMiddlePanelMovesTheOnesAboveItDown) {
    HeroController* h = RunningHero();
    Modules::timeUseMagnet = Pair(5, 5);
    Modules::timeUseXPoint = Pair(5, 5);
    h->RunFunctionItem(TypeItems::sneaker, 0, false);  // slot 0
    h->RunFunctionItem(TypeItems::magnet, 0, false);   // slot 1
    h->RunFunctionItem(TypeItems::xpoint, 0, false);   // slot 2
    EXPECT_EQ(PanelOf(TypeItems::xpoint)->slotPanel, 2);
    // 1.4 s ends the sneakers in slot 0 while the other two have 5 s. The panel from the last slot
    // takes the free place, 2 to 0, and the magnet keeps slot 1, so the slots stay without a gap.
    Steps(70);
    EXPECT_EQ(PanelOf(TypeItems::xpoint)->slotPanel, 0);
    EXPECT_EQ(PanelOf(TypeItems::magnet)->slotPanel, 1);
}

TEST_F(PowerUps, balloonRideClimbsFallsLandsAndRunsOn) {
    HeroController* h = RunningHero();
    h->balloonHeight = 10;
    h->speedBalloonFly = 10;
    Modules::useRocket = true;
    // The second argument is the pickup's x: 5 puts the runner on lane 1 before the climb.
    h->RunFunctionItem(TypeItems::balloon, 5, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
    EXPECT_FALSE(Modules::useRocket) << "the balloon replaces a flight";
    EXPECT_EQ(h->lane(), 1);
    EXPECT_EQ(h->currentClip(), TypeAniRun::balloonUp);
    FramesUntil([&] { return h->isFlyingBalloon(); });
    EXPECT_EQ(h->currentClip(), TypeAniRun::balloonDriver);
    FramesUntil([&] { return !h->isFlyingBalloon(); });
    EXPECT_NEAR(At(h).y, 10, 0.5f);
    EXPECT_TRUE(h->isFalling());
    FramesUntil([&] { return h->currentClip() == TypeAniRun::balloonDown; }, 600);
    EXPECT_NEAR(At(h).y, 0, 0.3f);
    FramesUntil([] { return Modules::statusGame == StatusGame::play; });
    EXPECT_EQ(h->currentClip(), TypeAniRun::runNormal);
    EXPECT_EQ(h->statusHero, StatusHero::run);
}

TEST_F(PowerUps, bonusRoadEndsPowerUpsAndACrashOnItOnlyTakesTheRunnerOff) {
    HeroController* h = RunningHero();
    h->jumpBonusHeight = 6;
    h->speedJumpBonus = 10;
    h->RunFunctionItem(TypeItems::magnet, 0, false);
    // The pickup lies at x 5, but unlike the balloon it must not leave the runner on that lane; x
    // is 0 by the time hideMeshBonus is set.
    h->RunFunctionItem(TypeItems::roadBonus, 5, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_EQ(h->currentClip(), TypeAniRun::runBonus);
    FramesUntil([&] { return h->hideMeshBonus; });
    EXPECT_FLOAT_EQ(At(h).x, 0) << "the bonus road is run from the middle lane";
    Steps(60);
    EXPECT_FLOAT_EQ(At(h).y, 6) << "held up until the road is laid";
    // Releases the runner: it falls to the road, and useBonus has to be on after landing.
    Modules::startBonusRoad = true;
    FramesUntil([&] { return h->isFalling(); });
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(h->hideMeshBonus);
    FramesUntil([&] { return !h->isFalling(); });
    EXPECT_TRUE(Modules::useBonus);
    h->ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    // The hit was in front, yet the clip is dieBack: on the bonus road a crash does not end the
    // run, and after 10 frames play goes on.
    EXPECT_EQ(h->currentClip(), TypeAniRun::dieBack);
    Steps(10);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useBonus);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(h->isFalling());
}

// Counting and paying belong to the goals' own code (its rule tests); the
// runner hands each goal pickup over, a letter with the position it was
// laid for, and counts nothing when nothing is installed.
TEST_F(PowerUps, goalPickupsAreHandedToTheGoalCounters) {
    HeroController* h = RunningHero();
    // An empty hook has to be tolerated, and this pickup is not made up for later: the count below
    // is 2, not 3.
    h->RunFunctionItem(TypeItems::missions, 0, false);  // nothing installed

    int missions = 0;
    std::vector<std::pair<std::string, int>> letters;
    // Both hooks are static and refer to locals of this test, so they are cleared before it
    // returns.
    HeroController::countMissionItem = [&] { ++missions; };
    HeroController::collectChallengeLetter = [&](const std::string& letter, int position) {
        letters.emplace_back(letter, position);
    };
    h->RunFunctionItem(TypeItems::missions, 0, false);
    h->RunFunctionItem(TypeItems::missions, 0, false);
    // Builds a letter and hands its collider straight to OnTriggerEnter, so no physics step is
    // needed to pick it up.
    auto take = [&](const char* value, int index) {
        engine::SceneObject* o = engine::World::CreateObject("Letter");
        engine::World::CreateObject("Mesh", o);
        auto* item = o->AddComponent<ItemInformation>();
        item->typeItem = TypeItems::challenge;
        item->valueText = value;
        item->indexText = index;
        h->OnTriggerEnter(*o->AddComponent<engine::BoxCollider>());
    };
    take("E", 1);
    take("V", 0);
    HeroController::countMissionItem = nullptr;
    HeroController::collectChallengeLetter = nullptr;

    EXPECT_EQ(missions, 2);
    // Letters arrive in the order they were taken, not sorted by position.
    EXPECT_EQ(letters, (std::vector<std::pair<std::string, int>>{{"E", 1}, {"V", 0}}));
    EXPECT_EQ(Modules::runItemMissions, 0);
    EXPECT_TRUE(Modules::listTextColect.empty());
}

}  // namespace
}  // namespace velmora::game::testing
