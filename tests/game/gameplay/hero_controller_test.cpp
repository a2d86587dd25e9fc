// The runner's moves: the swipe queue, the outer lanes, jumps of every kind
// and their hang times, rolls, falls, probes and scheduled checks.
#include "game/gameplay/hero_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/gameplay/barrier_information.h"
#include "game/localization/all_languages.h"
#include "game/track/terrain_controller.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Drives a HeroController through simulated frames and checks where swipes, jumps and falls take
// it. Most cases start from RunningHero, call a Move method or JumpHero, let FramesUntil step the
// world until a state getter flips, and then compare lanes, heights and clips. The controller
// reads its conditions from the static Modules fields, so a case sets those before the call under
// test. FramesUntil gives -1 on a timeout; where a case ignores that, the expectations after it
// have to catch it. The parameterized suites run one body over a table of states, frame times or
// positions.
class HeroMoves : public HeroFixture {};

TEST_F(HeroMoves, sideMoveSettlesExactlyOnTheNextLane) {
    HeroController* h = RunningHero();
    h->speedMoveLeftRight = 5;  // 10 units per second
    h->MoveRight(true);
    EXPECT_TRUE(h->isMoving());
    // Each frame covers 0.2 units, so 25 frames make the 5 units; rounding in the sum can leave
    // the runner just short and cost one more.
    const int frames = FramesUntil([&] { return !h->isMoving(); });
    // 5 units at 10 per second, 0.02 s frames.
    EXPECT_NEAR(frames, 25, 1);
    EXPECT_EQ(h->lane(), 1);
    EXPECT_FLOAT_EQ(At(h).x, 5);
    EXPECT_FLOAT_EQ(h->GetOldPoint().x, 5);
    EXPECT_FLOAT_EQ(At(h).z, 0);
}

// Queue values seen in these tests: 0 empty, 1 left, 2 right, 3 jump, 4 roll. The queue holds one
// swipe, so a later one overwrites it.
TEST_F(HeroMoves, onlyTheLastOfTwoQueuedSwipesRunsAfterTheMove) {
    HeroController* h = RunningHero();
    h->MoveLeft(true);
    h->MoveLeft(true);
    EXPECT_EQ(h->queuedMove(), 1);
    h->MoveRight(true);
    EXPECT_EQ(h->queuedMove(), 2);
    // A later swipe of the same touch is not queued.
    h->MoveLeft(false);
    EXPECT_EQ(h->queuedMove(), 2);
    FramesUntil([&] { return h->lane() == -1; });
    // The right swipe took over at once; the left one was forgotten.
    EXPECT_TRUE(h->isMoving());
    // From lane -1 a right swipe aims at 0. Had the queued left swipe survived, the target would
    // be -2.
    EXPECT_EQ(h->targetLane(), 0);
    EXPECT_EQ(h->queuedMove(), 0);
    FramesUntil([&] { return !h->isMoving(); });
    EXPECT_EQ(h->lane(), 0);
}

TEST_F(HeroMoves, jumpDuringASideMoveRunsAtOnce) {
    HeroController* h = RunningHero();
    h->MoveRight(true);
    h->MoveUp(true);
    EXPECT_TRUE(h->isRising());
    EXPECT_TRUE(h->isMoving());
    EXPECT_EQ(h->queuedMove(), 0);
}

// The jump queued in mid-air must survive the change from rising to falling and start on
// touchdown, not before.
TEST_F(HeroMoves, swipeQueuedDuringAJumpRunsOnLanding) {
    HeroController* h = RunningHero();
    h->MoveUp(true);
    Steps(3);
    h->MoveUp(true);
    EXPECT_EQ(h->queuedMove(), 3);
    FramesUntil([&] { return h->isFalling(); });
    EXPECT_EQ(h->queuedMove(), 3) << "still waiting while falling";
    FramesUntil([&] { return h->queuedMove() == 0; });
    EXPECT_TRUE(h->isRising());
    EXPECT_LT(At(h).y, 0.5f) << "the second jump starts from the ground";
}

struct OuterCase {
    const char* name;
    bool guide, bonus, jumper, rocket, cable;
    bool moves;
};

class HeroOuterLane : public HeroFixture, public ::testing::WithParamInterface<OuterCase> {};

TEST_P(HeroOuterLane, leftSwipeFromTheLeftLane) {
    const OuterCase& c = GetParam();
    HeroController* h = RunningHero();
    // Puts the runner on lane -1 directly, without a side move, so the next left swipe aims at -2.
    h->SetLaneFollowItem(-5);
    Modules::gameGuide = c.guide ? "YES" : "NO";
    Modules::stepGuide = 9;
    Modules::useBonus = c.bonus;
    Modules::useJumper = c.jumper;
    Modules::useRocket = c.rocket;
    Modules::useCable = c.cable;
    h->MoveLeft(true);
    EXPECT_EQ(h->isMoving(), c.moves);
    // A refused swipe must not be kept either, or it would run once the blocking state ends.
    EXPECT_EQ(h->queuedMove(), 0);
    if (c.moves) {
        EXPECT_EQ(h->targetLane(), -2);
    }
}

// The first row has no state set and is the one that moves. Each other row sets a single flag, so
// a failure names the state that let the swipe through.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroOuterLane,
    ::testing::Values(OuterCase{"free", false, false, false, false, false, true},
                      OuterCase{"guide", true, false, false, false, false, false},
                      OuterCase{"bonus", false, true, false, false, false, false},
                      OuterCase{"trampoline", false, false, true, false, false, false},
                      OuterCase{"jetpack", false, false, false, true, false, false},
                      OuterCase{"hoverbike", false, false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMoves, runningOutOfTheLanesEndsTheRunWithoutSaveMe) {
    HeroController* h = RunningHero();
    int gameOvers = 0;
    // The handler is static and captures a local by reference, so it is cleared below before the
    // test returns.
    HeroController::handleGameOver = [&] { ++gameOvers; };
    h->SetLaneFollowItem(-5);
    // Lane -2 lies at x -10 while the 16 wide street ends at -8. The runner is 1 wide and reaches
    // in to -9.5, so nothing holds it.
    h->MoveLeft(true);
    // Two lanes out is past the street's edge: the runner drops off the world.
    const int frames = FramesUntil([] { return Modules::statusGame == StatusGame::over; }, 2000);
    HeroController::handleGameOver = nullptr;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(h->IsInvoking("ShowBoxSaveMe"));
}

struct JumpCase {
    const char* name;
    bool bonus, jumper, rocket, cable, power;
    float target;  // from y = 0
    float speedFactor;
    float cameraFactor;
    bool kinematic;
};

class HeroJumpKinds : public HeroFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(HeroJumpKinds, chooseHeightSpeedAndBody) {
    const JumpCase& c = GetParam();
    HeroController* h = RunningHero();
    // A different speed for each kind, so the measured rise speed tells which field JumpHero
    // picked.
    h->speedJumpBonus = 2;
    h->speedJumpJumper = 3;
    h->speedJumpRocket = 4;
    h->speedJumpCable = 5;
    h->speedJumpPower = 6;
    h->speedJumpNormal = 7;
    if (c.bonus) Modules::statusGame = StatusGame::bonusEffect;
    Modules::useJumper = c.jumper;
    Modules::useRocket = c.rocket;
    Modules::useCable = c.cable;
    Modules::usePower = c.power;
    const float y = At(h).y;
    h->JumpHero();
    // Plain and sneaker jumps (5 and 7) add to the take-off height, the other kinds aim at a fixed
    // one. From y 0.5 a plain jump would aim at 5.5, a jetpack still at 20.
    const float base = (c.target == 5 || c.target == 7) ? y : 0;
    EXPECT_NEAR(h->jumpTarget(), base + c.target, 1e-4);
    EXPECT_FLOAT_EQ(h->riseSpeed(), h->numSpeedAct * c.speedFactor);
    EXPECT_FLOAT_EQ(h->cameraFollowFactor(), c.cameraFactor);
    // Gravity does not pull a kinematic body, so the controller alone sets its height on the high
    // jumps. Plain and sneaker jumps keep a dynamic body.
    EXPECT_EQ(h->gameObject().GetComponent<engine::Rigidbody>()->isKinematic(), c.kinematic);
    EXPECT_TRUE(h->isRising());
    EXPECT_FLOAT_EQ(h->riseDivisor(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroJumpKinds,
    ::testing::Values(JumpCase{"plain", false, false, false, false, false, 5, 7, 1, false},
                      JumpCase{"bonus", true, false, false, false, false, 10, 2, 0.02f, true},
                      JumpCase{"trampoline", false, true, false, false, false, 20, 3, 0.03f, true},
                      JumpCase{"jetpack", false, false, true, false, false, 20, 4, 0.02f, true},
                      JumpCase{"hoverbike", false, false, false, true, false, 20, 5, 0.02f, true},
                      JumpCase{"sneakers", false, false, false, false, true, 7, 6, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMoves, sneakersUnderALowCeilingGiveAPlainJump) {
    HeroController* h = RunningHero();
    Modules::usePower = true;
    // The ray from the waist (y 1) meets the ceiling at 10, not above 0 + 7 + 3.6.
    Box("Ceiling", {16, 1, 40}, 0, 11, 0, "KVT-Barrier");
    Steps(1);
    h->JumpHero();
    EXPECT_NEAR(h->jumpTarget(), At(h).y + h->jumpNormalHeight, 1e-4);
    EXPECT_FLOAT_EQ(h->riseSpeed(), h->numSpeedAct * h->speedJumpNormal);
}

class HeroRiseSlowDown : public HeroFixture, public ::testing::WithParamInterface<float> {};

// The divisor grows by 0.01 a frame, not by time: it is 1.25 after 25 frames and stays at 1.5 from
// frame 50 on. In seconds the slowdown therefore takes longer at a low frame rate.
TEST_P(HeroRiseSlowDown, reachesTwoThirdsSpeedAfterFiftyFramesWhateverTheFrameTime) {
    HeroController* h = RunningHero();
    h->jumpNormalHeight = 1000;  // keep rising
    h->JumpHero();
    for (int i = 0; i < 25; ++i) engine::FrameLoop::RunFrame(GetParam());
    EXPECT_NEAR(h->riseDivisor(), 1.25f, 1e-4);
    for (int i = 0; i < 40; ++i) engine::FrameLoop::RunFrame(GetParam());
    EXPECT_FLOAT_EQ(h->riseDivisor(), 1.5f);
    const float y0 = At(h).y;
    engine::FrameLoop::RunFrame(GetParam());
    // riseSpeed() itself is not reduced; the divisor is applied to the distance of each frame. At
    // 30 units per second and 1/60 s that gives 0.5 / 1.5 = 0.333.
    EXPECT_NEAR(At(h).y - y0, GetParam() * h->riseSpeed() / 1.5f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HeroRiseSlowDown,
                         ::testing::Values(1 / 30.0f, 1 / 60.0f, 1 / 120.0f));

struct HangCase {
    const char* name;
    bool power, jumper;
    float hang;
};

class HeroHangTime : public HeroFixture, public ::testing::WithParamInterface<HangCase> {};

TEST_P(HeroHangTime, apexIsHeldForItsTime) {
    const HangCase& c = GetParam();
    HeroController* h = RunningHero();
    Modules::usePower = c.power;
    Modules::useJumper = c.jumper;
    h->JumpHero();
    FramesUntil([&] { return h->jumpTarget() - At(h).y <= 0; }, 2000);
    // The climb is over here, so this counts just the frames at the top: 0.2 s is 10 frames, 0.5 s
    // is 25 and 2.2 s is 110. The tolerance of 2.5 frames lets a plain jump hold for up to 12.
    const int held = FramesUntil([&] { return !h->isRising(); }, 2000);
    // One frame turns the counters over; float sums may add one more.
    EXPECT_NEAR(held * kStep, c.hang, kStep * 2.5f);
    EXPECT_TRUE(h->isFalling() || Modules::useJumper == false);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroHangTime,
                         ::testing::Values(HangCase{"plain", false, false, 0.2f},
                                           HangCase{"sneakers", true, false, 0.5f},
                                           HangCase{"trampoline", false, true, 2.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMoves, plainJumpLandsAndRunsAgain) {
    HeroController* h = RunningHero();
    h->MoveUp(true);
    EXPECT_EQ(h->statusHero, StatusHero::jump);
    FramesUntil([&] { return h->isFalling(); });
    const int landed = FramesUntil([&] { return !h->isFalling(); });
    EXPECT_GT(landed, 0);
    EXPECT_EQ(h->statusHero, StatusHero::run);
    EXPECT_EQ(h->currentClip(), TypeAniRun::runNormal);
    Steps(10);
    EXPECT_NEAR(At(h).y, 0, 0.05f);
}

TEST_F(HeroMoves, rollDuringARiseCancelsItAndPullsDownHard) {
    HeroController* h = RunningHero();
    h->MoveUp(true);
    Steps(5);
    ASSERT_TRUE(h->isRising());
    h->MoveDown(true);
    EXPECT_FALSE(h->isRising());
    EXPECT_TRUE(h->isRolling());
    const auto* body = h->gameObject().GetComponent<engine::Rigidbody>();
    // No frame has run since the swipe, so this is the speed MoveDown itself sets, before gravity
    // adds to it.
    EXPECT_NEAR(body->velocity().y, -20 * Modules::speedGame * h->numSpeedAct, 1e-3);
    engine::SceneObject* volume = h->myCollider.Get();
    // The volume shrinks from height 2 to 1 and its centre drops from 1 to 0.5, so it spans 0 to 1
    // and the soles stay at 0. Changing just one of the two would lift the soles or sink them into
    // the street.
    EXPECT_FLOAT_EQ(volume->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(volume->transform().localPosition().y, 0.5f);
    // A second roll while rolling waits in the queue.
    h->MoveDown(true);
    EXPECT_EQ(h->queuedMove(), 4);
}

TEST_F(HeroMoves, sideMoveThatSettlesOverAGapStartsAFall) {
    // The middle road spans x -2.5 to 2.5, so lane 1 at x 5 has nothing under it. The deep floor
    // 20 below catches the runner.
    Box("Middle", {5, 1, 400}, 0, 0, 0);
    Box("Deep", {40, 1, 400}, 0, -20, 0);
    HeroController* h = Runner({0, 0.02f, 0});
    Steps(5);
    h->ReStart();
    Steps(20);
    h->MoveRight(true);
    FramesUntil([&] { return !h->isMoving(); });
    EXPECT_TRUE(h->isFalling());
    EXPECT_EQ(h->statusHero, StatusHero::fall);
    EXPECT_EQ(h->currentClip(), TypeAniRun::fallNormal);
}

TEST_F(HeroMoves, groundUnderTheMiddleLane) {
    HeroController* h = Runner({0, 3, 0});
    Steps(1);
    // An empty search also returns 0, so the street below is laid at -1 to tell a hit from a miss.
    EXPECT_FLOAT_EQ(h->GetGroundNear(), 0) << "nothing under the middle lane";
    // An obstacle is looked through; the street below it counts.
    Box("Street", {16, 1, 40}, 0, -1, 0);
    engine::SceneObject* cone = Box("Cone", {1, 1, 1}, 0, 1, 0, "KVT-Barrier");
    cone->AddComponent<BarrierInformation>();
    Steps(1);
    EXPECT_FLOAT_EQ(h->GetGroundNear(), -1);
    // A roof that never goes away is ground.
    cone->GetComponent<BarrierInformation>()->neverDestroy = true;
    EXPECT_FLOAT_EQ(h->GetGroundNear(), 1);
    // The track asks the run's runner through its hook.
    ASSERT_TRUE(TerrainController::groundNear);
    EXPECT_FLOAT_EQ(TerrainController::groundNear(), 1);
    Modules::mainCharacter = nullptr;
    EXPECT_FLOAT_EQ(TerrainController::groundNear(), 0) << "no runner, no ground search";
}

struct SnapCase {
    float x;
    int lane;
    const char* name;
};

// The pickup's x is rounded first; in these rows a result of 2 or more away from 0 gives an outer
// lane, and 0 or 1 the middle. So 1.5 becomes 2 and lane 1, while -1.4 becomes -1 and lane 0.
class HeroLaneSnap : public HeroFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(HeroLaneSnap, pickupPositionPicksTheLane) {
    HeroController* h = Runner({2, 3, 0});
    h->SetLaneFollowItem(GetParam().x);
    EXPECT_EQ(h->lane(), GetParam().lane);
    EXPECT_EQ(h->targetLane(), GetParam().lane);
    EXPECT_FLOAT_EQ(At(h).x, GetParam().lane * h->moveLeftRight);
    EXPECT_FLOAT_EQ(At(h).y, 3);
    EXPECT_EQ(h->GetOldPoint(), At(h));
}

// Halves go to the even integer: 2.5 -> 2, -1.5 -> -2, 1.5 -> 2, 0.5 -> 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroLaneSnap,
    ::testing::Values(SnapCase{-5, -1, "leftLane"}, SnapCase{5, 1, "rightLane"},
                      SnapCase{0.4f, 0, "nearMiddle"}, SnapCase{2.5f, 1, "twoAndAHalf"},
                      SnapCase{1.5f, 1, "oneAndAHalf"}, SnapCase{-1.5f, -1, "minusOneAndAHalf"},
                      SnapCase{0.5f, 0, "aHalf"}, SnapCase{-1.4f, 0, "minusOnePointFour"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMoves, restartCancelsPendingCallsAndSchedulesItsChecks) {
    HeroController* h = RunningHero();
    h->Invoke("ShowBoxSaveMe", 0.5f);
    // The guide waiting to close (like a balloon copy waiting for its end)
    // outlives the restart.
    engine::SceneObject* guide = engine::World::CreateObject("PanelGameGuide");
    Modules::panelGameGuide = guide;
    h->Invoke("RemoveGuide", 0.5f);
    Modules::distanceEnemy = 1;
    h->ReStart();
    EXPECT_FALSE(h->IsInvoking("ShowBoxSaveMe"));
    EXPECT_TRUE(h->IsInvoking("RemoveGuide"));
    EXPECT_TRUE(h->IsInvoking("UpdateFarEnemy"));
    EXPECT_TRUE(h->IsInvoking("CheckCeintBlock"));
    // A roof on another layer than "Default" forbids the hoverbike.
    Box("Tunnel", {16, 1, 40}, 0, 8, 0, "KVT-Barrier");
    // 0.6 s, enough for the guide's 0.5 s to run out and for the roof check to have run.
    Steps(30);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_FALSE(guide->activeSelf());
    Steps(Modules::timeFarEnemy * 50);
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

// The steps are 0 left, 1 right, 2 jump, 3 roll and 4 hoverboard; each text asks for the next
// action, not the one just done.
TEST_F(HeroMoves, tutorialAdvancesOneStepPerSwipeInItsOrder) {
    HeroController* h = RunningHero();
    Modules::gameGuide = "YES";
    Modules::stepGuide = 0;
    Modules::indexLanguage = 0;
    Modules::totalSkis = 3;
    engine::SceneObject* guide = engine::World::CreateObject("PanelGameGuide");
    auto* text = engine::World::CreateObject("TextGuide", guide)->AddComponent<engine::Label>();
    engine::SceneObject* arrow = engine::World::CreateObject("ArrowGuide", guide);
    // Just the panel is handed over, so TextGuide and ArrowGuide have to be found beneath it.
    Modules::panelGameGuide = guide;
    // Out of order does nothing.
    h->MoveUp(true);
    EXPECT_EQ(Modules::stepGuide, 0);
    FramesUntil([&] { return !h->isRising() && !h->isFalling(); });
    Steps(30);
    h->MoveLeft(true);
    EXPECT_EQ(Modules::stepGuide, 1);
    EXPECT_EQ(text->text, AllLanguages::playSwipeRight()[0]);
    EXPECT_EQ(arrow->transform().localEulerAngles(), glm::vec3(0, 0, 180));
    // A swipe during the move would go into the queue, so the next step waits until the runner is
    // free again.
    FramesUntil([&] { return !h->isMoving(); });
    h->MoveRight(true);
    EXPECT_EQ(Modules::stepGuide, 2);
    EXPECT_EQ(text->text, AllLanguages::playSwipeUp()[0]);
    FramesUntil([&] { return !h->isMoving(); });
    h->MoveUp(true);
    EXPECT_EQ(Modules::stepGuide, 3);
    EXPECT_EQ(text->text, AllLanguages::playSwipeDown()[0]);
    FramesUntil([&] { return !h->isRising() && !h->isFalling(); });
    h->UseSkis();
    EXPECT_FALSE(Modules::useSkis) << "the board waits for its step";
    h->MoveDown(true);
    EXPECT_EQ(Modules::stepGuide, 4);
    EXPECT_EQ(text->text, AllLanguages::playUseHoverboard()[0]);
    EXPECT_FALSE(arrow->activeSelf());
    h->UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::gameGuide, "NO") << "no head start to offer: the guide ends";
    EXPECT_TRUE(h->IsInvoking("RemoveGuide"));
}

// A menu copy has no body, so ReStart must not schedule the checks of a run and a swipe must not
// shift it.
TEST_F(HeroMoves, displayCopyIgnoresRunLogic) {
    Street();
    HeroController* h = Runner({0, 0.02f, 0});
    h->SetupShowMenu(1);
    Steps(2);
    EXPECT_EQ(h->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    h->ReStart();
    EXPECT_FALSE(h->IsInvoking("CheckCeintBlock"));
    h->MoveRight(true);
    Steps(30);
    EXPECT_FLOAT_EQ(At(h).x, 0);
}

}  // namespace
}  // namespace velmora::game::testing
