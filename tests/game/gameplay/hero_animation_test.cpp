// The runner's clips: speeds, run states, missing clips and how the end of
// a play-once clip moves the run on.
#include <gtest/gtest.h>

#include "game/gameplay/hero_controller.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Checks which clip the runner reports, how fast it plays and which run state lies behind it. A
// test starts from a runner, calls a move or a SetAni method, often after setting Modules flags,
// and reads currentClip and runState. The two are separate: the run state says which kind of
// running applies, while the current clip may be a jump, a roll or a crash. Where a clip has to
// end by itself, frames are run until the matching flag drops.
class HeroClips : public HeroFixture {
  protected:
    // Reads the named state whether or not it is the one playing. The result is dereferenced
    // unchecked, so the clip must exist on the runner.
    float SpeedOf(const HeroController* h, const std::string& clip) {
        return h->aniHero.Get()->GetState(clip)->speed;
    }
};

// One row of the speed table. The action `act` runs on a running hero; `type` is the clip the hero
// must then report, while `clip` names the animation state whose speed and wrap mode are read.
struct SpeedCase {
    const char* name;
    bool power;
    std::function<void(HeroController&)> act;
    const char* clip;
    TypeAniRun type;
    float speed;
    bool loops;
};

class HeroClipSpeed : public HeroClips, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(HeroClipSpeed, playsAtTheTableSpeed) {
    const SpeedCase& c = GetParam();
    HeroController* h = RunningHero();
    // Set before the action, since the same MoveUp gives jumpNormal at 5.25 without power and a
    // looping jumpPower at 6 with it.
    Modules::usePower = c.power;
    c.act(*h);
    EXPECT_EQ(h->currentClip(), c.type);
    EXPECT_FLOAT_EQ(SpeedOf(h, c.clip), c.speed);
    EXPECT_EQ(h->aniHero.Get()->GetState(c.clip)->wrapMode,
              c.loops ? engine::WrapMode::Loop : engine::WrapMode::Once);
}

// numSpeedAni 3, moreSpeedAni 0, maxSpeedAni 1.75.
INSTANTIATE_TEST_SUITE_P(
    Defaults, HeroClipSpeed,
    ::testing::Values(SpeedCase{"run", false, [](HeroController& h) { h.SetAniRunBasic(); },
                                "runNormal", TypeAniRun::runNormal, 1.75f, true},
                      SpeedCase{"side", false, [](HeroController& h) { h.MoveLeft(true); },
                                "leftNormal", TypeAniRun::moveNormalLeft, 2.25f, false},
                      SpeedCase{"jump", false, [](HeroController& h) { h.MoveUp(true); },
                                "jumpNormal", TypeAniRun::jumpNormal, 5.25f, false},
                      SpeedCase{"powerJump", true, [](HeroController& h) { h.MoveUp(true); },
                                "jumpPower", TypeAniRun::jumpPower, 6, true},
                      SpeedCase{"roll", false, [](HeroController& h) { h.MoveDown(true); },
                                "downNormal", TypeAniRun::downNormal, 3, false},
                      SpeedCase{
                          "crash", false,
                          [](HeroController& h) { h.ColliderWithBarrier(TypeFalling::front); },
                          "dieFront", TypeAniRun::dieFront, 3, false},
                      SpeedCase{"stopped", false, [](HeroController& h) { h.SetStopGame(); },
                                "idleMenu", TypeAniRun::idleMenu, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroClips, sideMoveDuringAPlainJumpPlaysNoSideClipButAFlightOneDoes) {
    HeroController* h = RunningHero();
    h->MoveUp(true);
    h->MoveLeft(true);
    EXPECT_EQ(h->currentClip(), TypeAniRun::jumpNormal);
    // Waits for the side move to end, so that MoveRight below starts a new move and is not mixed
    // up with this one.
    FramesUntil([&] { return !h->isMoving(); });
    Modules::useRocket = true;
    h->SetAniAddRocket();
    h->JumpHero();
    h->MoveRight(true);
    EXPECT_EQ(h->currentClip(), TypeAniRun::moveRocketRight);
}

TEST_F(HeroClips, runStateTransitions) {
    HeroController* h = Runner();
    Modules::useRocket = true;
    h->SetAniAddRocket();
    EXPECT_EQ(h->runState(), TypeAniRun::runRocket);
    // A magnet on the jetpack restarts the run clip in the magnet state.
    h->SetAniAddMagnet();
    EXPECT_EQ(h->runState(), TypeAniRun::runRocketMagnet);
    EXPECT_EQ(h->currentClip(), TypeAniRun::runRocketMagnet);
    h->SetAniRemoveMagnet();
    EXPECT_EQ(h->runState(), TypeAniRun::runRocket);
    // The state after a flight follows the flags of that moment.
    struct After {
        bool skis, magnet;
        TypeAniRun state;
    };
    // Each round passes through runJumper first, so the state checked at its end comes from
    // SetAniAfterFall and is not left over from the round before.
    for (const After& a :
         {After{false, false, TypeAniRun::runNormal}, After{false, true, TypeAniRun::runMagnet},
          After{true, false, TypeAniRun::runSkis}, After{true, true, TypeAniRun::runSkisMagnet}}) {
        Modules::useSkis = a.skis;
        Modules::useMagnet = a.magnet;
        h->SetAniAddJumper();
        EXPECT_EQ(h->runState(), TypeAniRun::runJumper);
        h->SetAniAfterFall();
        EXPECT_EQ(h->runState(), a.state);
    }
    // The last round left skis and magnet both on, so taking the skis away must keep the magnet:
    // runSkisMagnet becomes runMagnet.
    h->SetAniRemoveSkis();
    EXPECT_EQ(h->runState(), TypeAniRun::runMagnet);
}

// An empty list must not block the move itself. The roll still starts while the hero keeps
// reporting the run clip, and a fall still changes the status.
TEST_F(HeroClips, emptyClipListIsSkippedLikeAMissingClip) {
    HeroController* h = RunningHero();
    h->aniDownNormal.clear();
    h->aniFallNormal.clear();
    h->MoveDown(true);
    EXPECT_TRUE(h->isRolling());
    EXPECT_EQ(h->currentClip(), TypeAniRun::runNormal);
    h->SetAniFalling();
    EXPECT_EQ(h->statusHero, StatusHero::fall) << "the state changes without a clip";
}

TEST_F(HeroClips, endOfARollReturnsToRunningAndRestoresTheVolume) {
    HeroController* h = RunningHero();
    h->MoveDown(true);
    // If the roll had not started, the wait below would end at once and measure nothing.
    ASSERT_TRUE(h->isRolling());
    // 1.5 clip seconds at speed 3.
    const int frames = FramesUntil([&] { return !h->isRolling(); });
    // 1.5 / 3 = 0.5 s, which is 25 frames of 0.02 s. Two frames of slack cover the start and the
    // end of the clip.
    EXPECT_NEAR(frames * kStep, kClipLength / 3, 2 * kStep);
    EXPECT_EQ(h->currentClip(), TypeAniRun::runNormal);
    // Height 2 centred at 1 is the standing volume, from the ground to y 2. Left in its rolled
    // shape, the runner would go on passing under bars that should hit him.
    EXPECT_FLOAT_EQ(h->myCollider.Get()->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(h->myCollider.Get()->transform().localPosition().y, 1);
}

TEST_F(HeroClips, menuClipReportsItsPlayingTime) {
    HeroController* h = Runner();
    h->SetupShowMenu(1);
    // The returned time is the clip length divided by the speed: 1.5 / 0.5 = 3 s. An unknown clip
    // gives 0, so a caller waiting for that time does not wait at all.
    EXPECT_FLOAT_EQ(h->CallAniMenu(h->aniIdleMenu, 0.5f, false), kClipLength / 0.5f);
    EXPECT_EQ(h->currentClip(), TypeAniRun::runNormal) << "menu clips leave the run state";
    EXPECT_FLOAT_EQ(h->CallAniMenu("noSuchClip", 1, false), 0);
}

}  // namespace
}  // namespace velmora::game::testing
