// Pickups: show chances and alternates, pop-in of coins, spin, and
// retirement behind the runner.
#include "game/gameplay/item_information.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "game/gameplay/barrier_controller.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {
namespace {

class Pickups : public GameplayFixture {
  protected:
    // The mesh is both child 0 and meshShow. The default of 100 percent keeps chance out of the
    // tests that don't ask for it, and CallStart is left to the test so that it can set the game
    // state first.
    ItemInformation* Pickup(TypeItems type, glm::vec3 at, int percent = 100) {
        engine::SceneObject* o = engine::World::CreateObject(std::string(TypeItemsName(type)));
        o->transform().SetPosition(at);
        engine::SceneObject* mesh = engine::World::CreateObject("Mesh", o);
        auto* item = o->AddComponent<ItemInformation>();
        item->typeItem = type;
        item->percentShow = percent;
        item->meshShow = mesh;
        return item;
    }
    // Reads the flag of the mesh and not of the pickup, because a waiting coin stays active itself
    // while its visual is hidden.
    static bool VisualShown(const ItemInformation* item) {
        return item->gameObject().GetChild(0)->activeSelf();
    }
};

TEST_F(Pickups, aboutFortyPercentOfPlacementsShowTheAlternateAtSixty) {
    ItemInformation* key = Pickup(TypeItems::key, {0, 1, 60}, 60);
    engine::SceneObject* cone = engine::World::CreateObject("Cone");
    cone->transform().SetPosition({0, 0, 60});
    cone->AddComponent<BarrierController>();
    key->objectOther = cone;
    int alternates = 0;
    for (int i = 0; i < 2000; ++i) {
        // Both objects go back to the same starting state, so that the outcome of each round comes
        // from that CallStart alone.
        key->gameObject().SetActive(true);
        cone->SetActive(false);
        key->CallStart();
        // Exactly one of the two may stand on the spot: both would overlap, and neither would
        // leave a gap.
        EXPECT_NE(key->gameObject().activeSelf(), cone->activeSelf());
        alternates += cone->activeSelf();
    }
    // The tolerance allows 720 to 880 alternates in 2000 rounds. One standard deviation is about
    // 0.011, so chance alone rarely goes past 0.04.
    EXPECT_NEAR(alternates / 2000.0, 0.40, 0.04);
}

// One row of the table: the state to set, the pickup to place at distance z, and whether it should
// appear.
struct Appearance {
    const char* what;
    // A function and not a value, so the global state changes when the test runs and not while the
    // table is being built.
    std::function<void()> set;
    TypeItems type;
    float z;
    bool shown;
};

class PickupAppearance : public Pickups, public ::testing::WithParamInterface<Appearance> {};

TEST_P(PickupAppearance, hiddenByTutorialPhaseFlightAndMissingMissions) {
    const Appearance& c = GetParam();
    // Must run before CallStart, which decides on the spot whether the pickup appears.
    c.set();
    ItemInformation* item = Pickup(c.type, {0, 1, c.z});
    item->CallStart();
    EXPECT_EQ(item->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(item->startNow, c.shown);
}

// The two far and near menu rows pin the limit: z = 30 is still hidden and 30.5 is shown. The
// bonus road shows a pickup even at z = 5. The last row has a challenge set, unlike the one before
// it, and is still hidden, so a challenge by itself is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickupAppearance,
    ::testing::Values(
        Appearance{"tutorial", [] { Modules::gameGuide = "YES"; }, TypeItems::magnet, 50, false},
        Appearance{"menu near", [] { Modules::statusGame = StatusGame::menu; }, TypeItems::magnet,
                   30, false},
        Appearance{"menu far", [] { Modules::statusGame = StatusGame::menu; }, TypeItems::magnet,
                   30.5f, true},
        Appearance{"crashed", [] { Modules::statusGame = StatusGame::over; }, TypeItems::magnet, 80,
                   false},
        Appearance{"bonus road",
                   [] { Modules::statusGame = StatusGame::bonusEffect, Modules::useBonus = true; },
                   TypeItems::magnet, 5, true},
        Appearance{"jetpack", [] { Modules::useRocket = true; }, TypeItems::magnet, 50, false},
        Appearance{"no mission", [] {}, TypeItems::missions, 50, false},
        Appearance{"mission", [] { Modules::dataMissionsUse = "m"; }, TypeItems::missions, 50,
                   true},
        Appearance{"no challenge", [] {}, TypeItems::challenge, 50, false},
        Appearance{"challenge word done", [] { Modules::dataChallengeUse = "c"; },
                   TypeItems::challenge, 50, false}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "menu near" becomes "menunear".
        // Rows must still differ once their spaces are gone.
        std::string name = info.param.what;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

TEST_F(Pickups, coinPopsInNearTheRunnerButNotDuringAFlight) {
    Hero();
    // Puts the limit between the two distances used here: 80 is out of range and 40 is within it.
    Modules::rangeShowCoin = 50;
    ItemInformation* coin = Pickup(TypeItems::coin, {0, 1, 80});
    coin->CallStart();
    // checkShowItems marks a coin that is placed but still waiting to pop in; it clears once the
    // visual is shown.
    EXPECT_TRUE(coin->checkShowItems);
    EXPECT_FALSE(VisualShown(coin));
    Steps(1);
    EXPECT_FALSE(VisualShown(coin));  // still beyond rangeShowCoin
    coin->transform().SetPosition({0, 1, 40});
    Modules::useCable = true;  // a ground coin waits while the hoverbike flies
    Steps(3);
    EXPECT_FALSE(VisualShown(coin));
    Modules::useCable = false;
    Steps(1);
    EXPECT_TRUE(VisualShown(coin));
    EXPECT_FALSE(coin->checkShowItems);
    // It spins, and goes once it is behind the runner.
    const float angle = coin->meshShow->transform().localEulerAngles().y;
    Steps(10);
    // Ten steps make 0.2 s, and at 50 degrees a second that is a turn of 10 degrees.
    EXPECT_NEAR(coin->meshShow->transform().localEulerAngles().y - angle, 50 * 0.2f, 1e-3f);
    coin->transform().SetPosition({0, 1, -10});
    Steps(1);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    // Works on a pickup already retired, so the next use starts from a rotation of zero.
    coin->ResetItem();
    EXPECT_EQ(coin->meshShow->transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(Pickups, highStreamPickupWaitsForAFlight) {
    Hero();
    ItemInformation* item = Pickup(TypeItems::magnet, {0, 27, 45});
    item->heightItem = true;
    Modules::useRocket = true;
    item->CallStart();
    // The flight ends before the first step, so the pickup has been started but has had no chance
    // to pop in.
    Modules::useRocket = false;
    Steps(2);
    EXPECT_FALSE(VisualShown(item));
    // Another kind of flight will do: the pickup was started under the rocket and appears with the
    // jumper.
    Modules::useJumper = true;
    Steps(1);
    EXPECT_TRUE(VisualShown(item));
}

TEST_F(Pickups, challengePickupTakesTheNextMissingLetter) {
    Modules::dataChallengeUse = "c";
    // V is collected, so the first required letter still missing is E, at index 1 of this list.
    Modules::listTextRequire = {"V", "E", "L"};
    Modules::listTextColect = {"V"};
    const engine::ObjectTemplate letterE("LetterE", [](engine::SceneObject&) {});
    // Only E has a model here. L has no entry at all, which the last case of this test depends on.
    Modules::listChallenge = {ListChallengeClass{"V", {}}, ListChallengeClass{"E", letterE}};
    ItemInformation* item = Pickup(TypeItems::challenge, {0, 1, 50});
    ItemInformation* other = Pickup(TypeItems::challenge, {0, 1, 70});
    item->CallStart();
    other->CallStart();
    EXPECT_EQ(item->valueText, "E");
    EXPECT_EQ(item->indexText, 1);
    // Each pickup shows a copy of its own, in place of its own model.
    engine::SceneObject* shown = item->meshShow.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "LetterE(Clone)");
    EXPECT_EQ(shown->parent(), &item->gameObject());
    EXPECT_NE(other->meshShow.Get(), shown);
    EXPECT_EQ(other->meshShow->parent(), &other->gameObject());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(item->gameObject().GetChild(0)->activeSelf());
    // Shown again, the pickup takes its copy back instead of making another.
    item->CallStart();
    EXPECT_EQ(item->meshShow.Get(), shown);
    // Its own mesh and one letter copy; a second copy would make three.
    EXPECT_EQ(item->gameObject().childCount(), 2u);
    // A letter without a model hides the pickup.
    Modules::listTextColect = {"V", "E"};
    item->CallStart();
    EXPECT_FALSE(item->gameObject().activeSelf());
}

}  // namespace
}  // namespace velmora::game::testing
