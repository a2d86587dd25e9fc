// The seven runners as the scene gets them: every clip field names a clip
// the figure holds, and the shared tuning gives the feel the run wants.
#include "content/scenes/hero_template.h"

#include <gtest/gtest.h>

#include "content/scenes/chaser_template.h"
#include "content/scenes/hoverboard_template.h"
#include "engine/animation/animation.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/blob_shadow.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/shadow_fixed.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

// Builds runners, the chaser and the hoverboards from their templates and checks them in two ways:
// by looking up names and children on fresh instances, and by running a hero on a flat street and
// timing its moves. The street tests go through OnStreet, which publishes the hero in the shared
// module fields and lets it settle before a move is called. World, frame loop and module fields
// are global, so the fixture resets them around each test.
class HeroTemplates : public ::testing::Test {
  protected:
    // Fixed frame length, so a duration is a frame count times this: 12 frames are 0.2 s.
    static constexpr float kStep = 1 / 60.0f;

    void SetUp() override {
        engine::log::SetQuiet(true);
        engine::ResetEngineCore(3);
        game::Modules::ResetAllFields();
        // Set after the reset of the fields, which would otherwise overwrite it.
        game::Modules::gameGuide = "NO";
        // OnStreet finds its layer by name, so the names have to be registered before a test body
        // runs.
        for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain"})
            engine::Layers::Register(layer);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::FrameLoop::Reset();
        // The mainCharacter field still points at a hero of the world just reset, so the fields
        // are cleared too.
        game::Modules::ResetAllFields();
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(kStep);
    }

    // Returns a hero already running on a street. The hero belongs to the world, so the pointer is
    // good until TearDown resets it.
    game::HeroController* OnStreet(const CharacterEntry& entry) {
        engine::SceneObject* street = engine::World::CreateObject("Street");
        street->SetLayer(engine::Layers::NameToLayer("KVT-Terrain"));
        // The box is 1 high and centred at -0.5, which puts the street's surface at y = 0. The
        // hero starts 0.05 above it and drops on.
        street->transform().SetPosition({0, -0.5f, 0});
        street->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 400});
        engine::SceneObject* hero = HeroTemplate(entry).Instantiate({0, 0.05f, 0}, {0, 0, 0});
        // The hero has to be published and the status set to play before the first frame runs.
        game::Modules::mainCharacter = hero;
        game::Modules::statusGame = game::StatusGame::play;
        auto* h = hero->GetComponent<game::HeroController>();
        // Ten frames pass before the restart and thirty after it, about 0.17 s and 0.5 s, so a
        // test's first move starts from a settled run and not from the drop.
        Steps(10);
        h->ReStart();
        Steps(30);
        return h;
    }
};

// Clips are looked up by name, so a misspelt field would show itself only when that move is
// played. Here each name is looked up in the animation of the figure that will play it.
TEST_F(HeroTemplates, everyClipFieldNamesAClipOfTheFigure) {
    for (const CharacterEntry& entry : CharacterCatalogue()) {
        SCOPED_TRACE(entry.idHero);
        engine::SceneObject* o = HeroTemplate(entry).Instantiate();
        auto* h = o->GetComponent<game::HeroController>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->idHero, entry.idHero);
        const engine::Animation* animation = h->aniHero.Get();
        ASSERT_NE(animation, nullptr);
        // Views the controller as its clip fields alone, which keeps the long lists below short.
        const game::HeroClipFields& f = *h;
        // The lists hold pointers to the fields, so the message prints the clip name that was not
        // found.
        for (const std::string* single : {&f.aniRunNormal,
                                          &f.aniRunMagnet,
                                          &f.aniRunSkis,
                                          &f.aniRunSkisMagnet,
                                          &f.aniRunRocket,
                                          &f.aniRunRocketMagnet,
                                          &f.aniRunJumper,
                                          &f.aniRunCable,
                                          &f.aniRunCableMagnet,
                                          &f.aniRunBonus,
                                          &f.aniLeftNormal,
                                          &f.aniRightNormal,
                                          &f.aniLeftMagnet,
                                          &f.aniRightMagnet,
                                          &f.aniLeftSkis,
                                          &f.aniRightSkis,
                                          &f.aniLeftSkisMagnet,
                                          &f.aniRightSkisMagnet,
                                          &f.aniLeftRocket,
                                          &f.aniRightRocket,
                                          &f.aniLeftRocketMagnet,
                                          &f.aniRightRocketMagnet,
                                          &f.aniLeftSkisWall,
                                          &f.aniRightSkisWall,
                                          &f.aniLeftSkisWallMagnet,
                                          &f.aniRightSkisWallMagnet,
                                          &f.aniFallNormal,
                                          &f.aniFallMagnet,
                                          &f.aniFallSkis,
                                          &f.aniFallSkisMagnet,
                                          &f.aniFallRocket,
                                          &f.aniFallJumper,
                                          &f.aniFallCable,
                                          &f.aniDieFront,
                                          &f.aniDieBack,
                                          &f.aniDieBackScene,
                                          &f.aniDieCatch,
                                          &f.aniMoveUp,
                                          &f.aniDriver,
                                          &f.aniMoveDown,
                                          &f.aniCallSkis,
                                          &f.aniSideLeft,
                                          &f.aniSideRight,
                                          &f.aniIdleMenu,
                                          &f.aniActionMenu,
                                          &f.aniOhNoMenu})
            EXPECT_NE(animation->GetState(*single), nullptr) << *single;
        for (const std::vector<std::string>* list :
             {&f.aniJumpNormal, &f.aniJumpMagnet, &f.aniJumpSkis, &f.aniJumpSkisMagnet,
              &f.aniJumpPower, &f.aniJumpMagnetPower, &f.aniJumpSkisPower,
              &f.aniJumpSkisMagnetPower, &f.aniDownNormal, &f.aniDownMagnet, &f.aniDownSkis,
              &f.aniDownSkisMagnet, &f.aniLeftCable, &f.aniRightCable, &f.aniLeftCableMagnet,
              &f.aniRightCableMagnet}) {
            // An empty list would pass the loop below without a single check, so it has to fail
            // here.
            EXPECT_FALSE(list->empty());
            for (const std::string& name : *list)
                EXPECT_NE(animation->GetState(name), nullptr) << name;
        }
    }
    // The chaser has its own controller and clip fields, and gets the same lookup once.
    engine::SceneObject* chaser = ChaserTemplate().Instantiate();
    auto* e = chaser->GetComponent<game::EnemyController>();
    for (const std::string* clip :
         {&e->aniRun, &e->aniJump, &e->aniFall, &e->aniStan, &e->aniAttack, &e->aniIdleStart})
        EXPECT_NE(e->aniEnemy.Get()->GetState(*clip), nullptr) << *clip;
}

TEST_F(HeroTemplates, everyRunnerCastsAShadowAndHasABalloonToHangFrom) {
    for (const CharacterEntry& entry : CharacterCatalogue()) {
        SCOPED_TRACE(entry.idHero);
        engine::SceneObject* o = HeroTemplate(entry).Instantiate();
        auto* shadow = o->GetComponent<game::ShadowFixed>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_NE(shadow->shadow.Get(), nullptr);
        auto* h = o->GetComponent<game::HeroController>();
        ASSERT_TRUE(h->balloonCopy.valid());
        // The balloon is hung on the runner just as a parent and child, so it goes when the runner
        // goes.
        engine::SceneObject* balloon = h->balloonCopy.Instantiate(o);
        const engine::SceneObject* mesh = balloon->FindChild("Mesh");
        ASSERT_NE(mesh, nullptr);
        // The height is local to the balloon's root, so it compares with the hero's height as long
        // as that root sits at the runner's feet.
        EXPECT_GT(mesh->transform().localPosition().y, kHeroHeight) << "its basket over the head";
    }
}

TEST_F(HeroTemplates, tenHoverboardsMountUnderTheRunnersFeet) {
    ASSERT_EQ(HoverboardCatalogue().size(), 10u);
    for (const HoverboardEntry& board : HoverboardCatalogue()) {
        engine::SceneObject* o = HoverboardTemplate(board.idSkis).Instantiate();
        // An instance carries its template's name plus a suffix: board 004 becomes Skis004(Clone).
        EXPECT_EQ(o->name(), "Skis" + board.idSkis + "(Clone)");
        EXPECT_NE(o->FindChild("Deck"), nullptr);
    }
    game::HeroController* h = OnStreet(CharacterCatalogue()[2]);
    // The board and the stock are set before UseSkis, which has to switch useSkis on and hang the
    // board on the figure.
    h->mySkis = HoverboardTemplate("004");
    game::Modules::totalSkis = 2;
    h->UseSkis();
    EXPECT_TRUE(game::Modules::useSkis);
    engine::SceneObject* mounted = h->gameObject().FindDescendant("Skis");
    ASSERT_NE(mounted, nullptr);
    // The search goes through all descendants, so the parent's name is what proves the board hangs
    // on the mount and not elsewhere on the runner.
    EXPECT_EQ(mounted->parent()->name(), "BoardMount");
}

// Counts frames until the hero stops moving sideways. The limits of 0.15 and 0.25 s are about 9
// and 15 frames of 1/60 s.
TEST_F(HeroTemplates, laneChangeTakesAFifthOfASecond) {
    game::HeroController* h = OnStreet(CharacterCatalogue().front());
    h->MoveRight(true);
    int frames = 0;
    // The cap of 120 frames ends the loop if the move never finishes; that gives 2 s, which fails
    // the upper limit instead of hanging.
    while (h->isMoving() && frames < 120) {
        Steps(1);
        ++frames;
    }
    const float seconds = frames * kStep;
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_GE(seconds, 0.15f);
    EXPECT_LE(seconds, 0.25f);
}

// Measures the whole flight and, within it, the time spent higher than the bar. Both are frame
// counts times the step, so 42 frames in the air are 0.7 s.
TEST_F(HeroTemplates, plainJumpClearsALowBarAndHangsAboutSevenTenths) {
    game::HeroController* h = OnStreet(CharacterCatalogue().front());
    h->MoveUp(true);
    int frames = 0, above = 0;
    // Until the landing: airborne and back on the street.
    while (frames < 120 && (frames < 5 || h->transform().position().y > 0.05f)) {
        Steps(1);
        ++frames;
        // The comparison adds 1 for a frame above 1.3 and 0 otherwise; 0.3 s needs about 18 such
        // frames.
        above += h->transform().position().y > 1.3f;
    }
    const float seconds = frames * kStep;
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("aboveLowBar", std::to_string(above * kStep));
    EXPECT_GE(seconds, 0.6f);
    EXPECT_LE(seconds, 0.9f);
    // A low bar (1.3 high) moving at run speed passes in under 0.3 s.
    EXPECT_GE(above * kStep, 0.3f);
    EXPECT_EQ(h->statusHero, game::StatusHero::run);
}

// Compares the collision volume before and after the roll. No frame runs in between, so MoveDown
// itself has to shrink the volume.
TEST_F(HeroTemplates, rolledRunnerFitsUnderAHighBar) {
    game::HeroController* h = OnStreet(CharacterCatalogue().front());
    engine::SceneObject* volume = h->myCollider.Get();
    EXPECT_GT(volume->transform().localScale().y, 2.4f);
    h->MoveDown(true);
    // The position is the volume's centre, so half the height is added to get its top: a centre at
    // 0.5 and a height of 1 put the top at 1.
    const float top =
        volume->transform().localPosition().y + volume->transform().localScale().y / 2;
    EXPECT_LT(top, 2.4f);
}

}  // namespace
}  // namespace velmora::content
