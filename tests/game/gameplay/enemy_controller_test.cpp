// The chaser: the delayed copy of the runner's path and state, near and far
// moves, the catch, and the pause.
#include "game/gameplay/enemy_controller.h"

#include <gtest/gtest.h>

#include "tests/game/gameplay/hero_fixture.h"

namespace velmora::game::testing {
namespace {

// Checks a chaser that replays the runner's movement with a delay and keeps one of two distances
// behind him. Pursuer builds it with named clips and restarts it in the near position, so the
// tests begin at z -4. They then drive the runner or change Modules::distanceEnemy, where 1 means
// near and 2 far, and step frames to see the chaser react.
class Chaser : public HeroFixture {
  protected:
    EnemyController* Pursuer(HeroController* h) {
        engine::SceneObject* o = engine::World::CreateObject("Enemy");
        engine::World::CreateObject("Figure", o);
        auto* animation = o->AddComponent<engine::Animation>();
        auto* e = o->AddComponent<EnemyController>();
        e->aniEnemy = animation;
        for (auto [field, name] :
             {std::pair{&e->aniRun, "run"}, std::pair{&e->aniJump, "jump"},
              std::pair{&e->aniFall, "fall"}, std::pair{&e->aniStan, "stun"},
              std::pair{&e->aniAttack, "attack"}, std::pair{&e->aniIdleStart, "idle"}}) {
            *field = name;
            AddClip(*animation, name, 3);
        }
        e->pointZNear = -4;
        e->pointZFar = -14;
        Steps(1);
        // Set before ReStart, so that the chaser starts near and not on its way to a place.
        Modules::distanceEnemy = 1;
        e->ReStart(false);
        (void)h;
        return e;
    }
    static glm::vec3 At(const EnemyController* e) { return e->transform().position(); }
};

TEST_F(Chaser, repeatsTheRunnersLaneChangeAndJumpTenStepsLater) {
    HeroController* h = RunningHero();
    EnemyController* e = Pursuer(h);
    // Gives the chaser a stretch of plain running to replay before the lane change happens.
    Steps(20);
    h->SetLaneFollowItem(5);
    h->MoveUp(true);
    // Nine frames are one short of the delay, so neither the new lane nor the jump may show yet.
    Steps(9);
    EXPECT_NEAR(At(e).x, 0, 0.01f) << "not yet";
    EXPECT_EQ(e->shownState(), StatusHero::run);
    Steps(30);
    EXPECT_NEAR(At(e).x, 5, 0.05f);
    EXPECT_EQ(e->shownState(), StatusHero::jump);
    EXPECT_EQ(e->clipState(), StatusHero::jump);
}

TEST_F(Chaser, nearAndFarMovesFollowTheDistance) {
    HeroController* h = RunningHero();
    EnemyController* e = Pursuer(h);
    EXPECT_FLOAT_EQ(At(e).z, -4);
    EXPECT_TRUE(e->meshShown());
    Modules::distanceEnemy = 2;
    Steps(5);
    EXPECT_TRUE(e->moving());
    // Back to near before it got there: the move turns round where it is.
    Modules::distanceEnemy = 1;
    // No frame runs between the new distance and this reading, so the next step shows the
    // direction taken from here.
    const float turnedAt = At(e).z;
    Steps(1);
    EXPECT_GT(At(e).z, turnedAt - 0.01f);
    FramesUntil([&] { return !e->moving(); });
    EXPECT_FLOAT_EQ(At(e).z, -4);
    Modules::distanceEnemy = 2;
    FramesUntil([&] { return !e->moving(); });
    EXPECT_FLOAT_EQ(At(e).z, -14);
    EXPECT_FALSE(e->meshShown());
}

TEST_F(Chaser, catchPlacesItRightBehindWithoutAMove) {
    HeroController* h = RunningHero();
    EnemyController* e = Pursuer(h);
    Modules::distanceEnemy = 2;
    FramesUntil([&] { return !e->moving(); });
    h->ColliderWithBarrier(TypeFalling::policeCatch);
    // Checked before a frame runs: the placement has to happen inside the crash call.
    EXPECT_FLOAT_EQ(At(e).z, -4);
    EXPECT_TRUE(e->meshShown());
    Steps(1);
    EXPECT_FALSE(e->moving());
    EXPECT_EQ(e->clipState(), StatusHero::fallC);
}

TEST_F(Chaser, pauseStopsRecordingAndFollowing) {
    HeroController* h = RunningHero();
    EnemyController* e = Pursuer(h);
    Steps(20);
    const int recorded = e->recorded();
    engine::Time::timeScale = 0;
    h->SetLaneFollowItem(5);
    // Thirty frames are three times the replay delay, so a lane change recorded in the pause would
    // have shown.
    Steps(30);
    EXPECT_EQ(e->recorded(), recorded);
    EXPECT_NEAR(At(e).x, 0, 0.01f);
    engine::Time::timeScale = 1;
}

}  // namespace
}  // namespace velmora::game::testing
