// The high stream of coins laid in lines during flights.
#include "game/gameplay/high_items_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/item_information.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {
namespace {

// Test set-up for the coin stream: a pool full of hidden coins and pickups is handed to the
// controller, and the tests stand in for the moving track themselves by calling Slide after each
// step.
class HighStream : public GameplayFixture {
  protected:
    // Makes the pool object, registers it as Modules::poolOthers and fills the controller's two
    // lists with children of it. Pickups alternate by index, so items = 6 gives jetpack, magnet,
    // jetpack and so on.
    HighItemsController* Stream(int coins, int items) {
        engine::SceneObject* pool = engine::World::CreateObject("PoolOthers");
        Modules::poolOthers = pool;
        auto* stream = pool->AddComponent<HighItemsController>();
        for (int i = 0; i < coins; ++i)
            stream->listCoins.emplace_back(Object(pool, TypeItems::coin));
        for (int i = 0; i < items; ++i)
            stream->listItems.emplace_back(
                Object(pool, i % 2 ? TypeItems::magnet : TypeItems::jetpack));
        return stream;
    }
    static engine::SceneObject* Object(engine::SceneObject* pool, TypeItems type) {
        engine::SceneObject* o = engine::World::CreateObject("High", pool);
        engine::World::CreateObject("Mesh", o);
        auto* item = o->AddComponent<ItemInformation>();
        item->typeItem = type;
        item->heightItem = true;
        // Hidden last, so that a test which later finds the object active knows the stream has
        // shown it.
        o->SetActive(false);
        return o;
    }
    // Slides every shown coin toward the runner, as the track would.
    static void Slide(HighItemsController& s, float dz) {
        // Pickups in listItems are left where they are; the trampoline test relies on that when it
        // compares their z.
        for (const ObjectRef& c : s.listCoins)
            if (c->activeSelf())
                c->transform().SetPosition(c->transform().position() - glm::vec3(0, 0, dz));
    }
};

TEST_F(HighStream, linesAreFifteenToTwentyNineCoinsAndLaneChangesSitBetween) {
    HighItemsController* s = Stream(200, 0);
    Modules::useRocket = true;
    std::vector<float> xs;
    std::vector<int> lengths;
    // Stops at twelve line starts; the cap of 4000 steps keeps a stream that starts no lines from
    // looping for good, and the ASSERT below then reports it.
    for (int step = 0; step < 4000 && lengths.size() < 12; ++step) {
        const int before = s->runCoinLane;
        Steps(1);
        // A line begins when runCoinLane turns to 1 from another value, so a count that stays at 1
        // for several steps is recorded once.
        if (s->runCoinLane == 1 && before != 1) lengths.push_back(s->totalCoinLane);
        const ObjectRef& last = s->listCoins[s->oldIndexCoins];
        if (s->runCoinLane >= 1 && (xs.empty() || last->transform().position().z == s->farMaxItems))
            xs.push_back(last->transform().position().x);
        // Has to come after the z comparison: a new coin stands exactly at farMaxItems until it is
        // slid, and one that has been slid is not recorded again.
        Slide(*s, 5);
        EXPECT_FLOAT_EQ(last->transform().position().y, 27);
    }
    ASSERT_GE(lengths.size(), 10u);
    for (int n : lengths) {
        EXPECT_GE(n, 15);
        EXPECT_LE(n, 29);
    }
    // Every coin is in a lane or exactly between the line's two lanes.
    bool between = false;
    for (float x : xs) {
        const bool inLane = x == -5 || x == 0 || x == 5;
        // Lanes are 5 apart, so the midpoint between 0 and 5 is 2.5. These values are exact in a
        // float, which is why plain == works.
        const bool half = std::abs(x) == 2.5f;
        EXPECT_TRUE(inLane || half) << x;
        between = between || half;
    }
    EXPECT_TRUE(between);
    // The flight ends: the stream is cleared once.
    Modules::useRocket = false;
    Steps(1);
    EXPECT_TRUE(s->lockAllItem);
    for (const ObjectRef& c : s->listCoins) EXPECT_FALSE(c->activeSelf());
}

TEST_F(HighStream, trampolineAlwaysPutsTwoPickupsBesideTheLine) {
    HighItemsController* s = Stream(60, 6);
    Modules::useJumper = true;
    auto shown = [&] {
        int n = 0;
        for (const ObjectRef& item : s->listItems) n += item->activeSelf();
        return n;
    };
    // Ends as soon as a pickup shows, so the counters below are read at the moment of placement.
    for (int step = 0; step < 40 && shown() == 0; ++step) {
        Steps(1);
        Slide(*s, 5);
    }
    // Halfway into the first line of 15 to 29 coins.
    EXPECT_EQ(s->runCoinLane, 8);
    EXPECT_EQ(shown(), 2);
    for (const ObjectRef& item : s->listItems) {
        if (!item->activeSelf()) continue;
        // The line's own x is indexLane * 5, so a lane index of 1 means x = 5, and a pickup there
        // would sit among the coins.
        EXPECT_NE(item->transform().position().x, s->indexLane * 5.0f);
        EXPECT_FLOAT_EQ(item->transform().position().z, s->farMaxItems);
    }
}

// A run that ends mid-flight (the hero crashes on the trampoline) leaves the
// stream shown; the next run must not start with it.
TEST_F(HighStream, aNewRunHidesTheStreamLeftFromTheLastOne) {
    HighItemsController* s = Stream(60, 6);
    Modules::useJumper = true;
    for (int step = 0; step < 40; ++step) {
        Steps(1);
        Slide(*s, 5);
    }
    auto shown = [](const std::vector<ObjectRef>& objects) {
        int n = 0;
        for (const ObjectRef& o : objects) n += o->activeSelf();
        return n;
    };
    // Both lists must have something shown first, or the zero counts at the end would prove
    // nothing.
    ASSERT_GT(shown(s->listCoins), 0);
    ASSERT_GT(shown(s->listItems), 0);
    Modules::statusGame = StatusGame::over;
    Modules::ResetGame();
    Steps(1);
    EXPECT_EQ(shown(s->listCoins), 0);
    EXPECT_EQ(shown(s->listItems), 0);
}

}  // namespace
}  // namespace velmora::game::testing
