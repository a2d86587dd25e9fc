// Magnets pulling coins through the real physics queries.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/magnet_controller.h"
#include "game/gameplay/move_to_magnet.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {
namespace {

class Magnets : public GameplayFixture {
  protected:
    // A coin as the physics queries see it: a trigger sphere under a track piece. CallStart comes
    // last, once position, mesh child and collider are in place, and the visual then waits for a
    // step to pop in.
    ItemInformation* Coin(engine::SceneObject* track, glm::vec3 at) {
        engine::SceneObject* coin = engine::World::CreateObject("Coin", track);
        coin->transform().SetPosition(at);
        engine::World::CreateObject("Mesh", coin);
        auto* collider = coin->AddComponent<engine::SphereCollider>();
        collider->SetTrigger(true);
        collider->SetRadius(0.6f);
        auto* item = coin->AddComponent<ItemInformation>();
        item->CallStart();
        return item;
    }
    // Hangs the magnet one unit above the hero's origin, level with the coins when the hero stands
    // at height 0. Tests may still change the speed before the next step.
    MagnetController* Magnet(engine::SceneObject* hero, TypeMagnet type) {
        engine::SceneObject* model = engine::World::CreateObject("Magnet", hero);
        model->transform().SetLocalPosition({0, 1, 0});
        auto* magnet = model->AddComponent<MagnetController>();
        magnet->typeMagnet = type;
        magnet->speedMove = 0.5f;
        magnet->radiusEnd = 0.3f;
        return magnet;
    }
};

TEST_F(Magnets, magnetPullsNearbyCoinsAndCountsEachOnce) {
    engine::SceneObject* hero = Hero();
    engine::SceneObject* track = engine::World::CreateObject("Piece");
    ItemInformation* near = Coin(track, {2, 1, 6});
    ItemInformation* far = Coin(track, {0, 1, 30});
    Steps(1);  // coins pop in (within rangeShowCoin)
    Magnet(hero, TypeMagnet::magnet);
    Steps(6);  // it looks around every 0.1 s
    ASSERT_TRUE(near->IsPulled());
    EXPECT_FALSE(far->IsPulled());
    // Off the track while it flies, its trigger off.
    EXPECT_EQ(near->gameObject().parent(), nullptr);
    EXPECT_FALSE(near->gameObject().GetComponent<engine::Collider>()->enabled());
    // Long enough for the coin to arrive. It must then be hidden, back under its piece and with
    // its trigger on again, ready to be used once more.
    Steps(40);
    EXPECT_EQ(Modules::coinPlayer, 1);
    EXPECT_FALSE(near->gameObject().activeSelf());
    EXPECT_EQ(near->gameObject().parent(), track);
    EXPECT_TRUE(near->gameObject().GetComponent<engine::Collider>()->enabled());
    // Five steps are 0.1 s, time for another look around, which must not pull or count the
    // collected coin again.
    Steps(5);
    EXPECT_FALSE(near->IsPulled());
    EXPECT_EQ(Modules::coinPlayer, 1);
}

TEST_F(Magnets, sneakerAndHoverboardMagnetsOnlyTakeCoinsJumpedOver) {
    // The hero is two units above the coins. One lies just behind in the same lane, one ahead, and
    // one a lane to the side, so each of the last two breaks a single condition.
    engine::SceneObject* hero = Hero({0, 3, 0});
    engine::SceneObject* track = engine::World::CreateObject("Piece");
    ItemInformation* under = Coin(track, {0, 1, -1});
    ItemInformation* ahead = Coin(track, {0, 1, 3});
    ItemInformation* side = Coin(track, {5, 1, -1});
    Steps(1);
    under->CallStart();  // behind the runner a coin stays as it is; make it shown
    for (ItemInformation* c : {under, side}) c->gameObject().GetChild(0)->SetActive(true);
    Magnet(hero, TypeMagnet::sneaker);
    Modules::useMagnet = true;  // the real magnet is on: the sneaker one rests
    Steps(6);
    EXPECT_FALSE(under->IsPulled());
    // Nothing but the flag changes, so the pull that follows can't come from a different position
    // or state.
    Modules::useMagnet = false;
    Steps(6);
    EXPECT_TRUE(under->IsPulled());
    EXPECT_FALSE(ahead->IsPulled());
    EXPECT_FALSE(side->IsPulled());
}

TEST_F(Magnets, pulledCoinIsReleasedWhenTheRunEnds) {
    engine::SceneObject* hero = Hero();
    engine::SceneObject* track = engine::World::CreateObject("Piece");
    ItemInformation* coin = Coin(track, {1, 1, 8});
    Steps(1);
    MagnetController* magnet = Magnet(hero, TypeMagnet::magnet);
    // Fifty times slower than the helper's 0.5, so the coin is still on its way when the run ends.
    magnet->speedMove = 0.01f;
    Steps(6);
    ASSERT_TRUE(coin->IsPulled());
    Modules::statusGame = StatusGame::over;
    Steps(2);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(coin->gameObject().parent(), track);
    // A coin let go in mid-flight returns to its piece without being paid out.
    EXPECT_EQ(Modules::coinPlayer, 0);
}

}  // namespace
}  // namespace velmora::game::testing
