// The run's coins buy magnet upgrades in the shop, each level at its price,
// and the level is kept over a relaunch; a magnet picked in a run lasts as
// long as its level's duration says.
#include "progression_scenario.h"

namespace velmora::testing {
namespace {

using ProgressionMagnet = ProgressionScenario;

TEST_F(ProgressionMagnet, coinsFromARunUpgradeTheMagnetAtItsLevelPrices) {
    nlohmann::json earned = Play(FirstRunScript(FirstRunUntil::menu) + "+1 quit\n");
    ASSERT_FALSE(earned.is_discarded()) << err_;
    const int coins = earned["modules"]["totalCoin"].get<int>();
    ASSERT_GE(coins, 1500);

    nlohmann::json upgraded = Play(
        "0 await statusGame menu 10\n"
        "+0.5 click ButtonShopClick\n"
        "+0.5 click ButtonUpgradesClick\n"
        "+0.5 click upgradeMagnet\n"
        "+0 await levelUpgradeMagnet 1 5\n"
        "+0.5 click upgradeMagnet\n"
        "+0 await levelUpgradeMagnet 2 5\n"
        "+0.5 click ButtonGoHomeClick\n"
        "+0.5 quit\n");
    ASSERT_FALSE(upgraded.is_discarded()) << err_;
    EXPECT_EQ(upgraded["modules"]["totalCoin"].get<int>(), coins - 500 - 1000);

    nlohmann::json again = Play("0 await statusGame menu 10\n+1 quit\n");
    ASSERT_FALSE(again.is_discarded()) << err_;
    EXPECT_EQ(again["modules"]["levelUpgradeMagnet"], 2);
    EXPECT_EQ(again["modules"]["totalCoin"].get<int>(), coins - 1500);
}

// Coins from the store's pack (the sheet confirmed), then `levels` magnet
// upgrades; leaves the shop for the menu.
std::string UpgradeMagnet(int levels) {
    std::string script =
        "0 await statusGame menu 10\n"
        "+0.5 click ButtonShopClick\n"
        "+1 click coinPack\n"
        "+0.5 click ButtonApply 5\n"
        "+0 await totalCoin 5000 5\n"
        "+0.5 click ButtonUpgradesClick\n";
    for (int level = 1; level <= levels; ++level)
        script += "+0.5 click upgradeMagnet\n+0 await levelUpgradeMagnet " + std::to_string(level) +
                  " 5\n";
    return script + "+0.5 click ButtonGoHomeClick\n+0 await statusGame menu 10\n+0.5 quit\n";
}

TEST_F(ProgressionMagnet, aMagnetPickedInARunLastsLongerByItsUpgradeLevel) {
    // The magnet lies at 36 on the left; the blocks at 48 send the runner
    // back to the middle, the low bar at 86 wants a jump. Each level's route
    // ends before that level's shortest magnet could, so the awaited end is
    // the magnet's own; the runner then keeps to a lane that stays clear
    // past its longest.
    struct Level {
        int level;
        const char* steps;
    };
    const Level levels[] = {
        {0, "28 swipe left\n43 swipe right\n76 swipe up\n"},
        {2, "28 swipe left\n43 swipe right\n76 swipe up\n190 swipe right\n250 swipe up\n"},
    };
    PlayerPastTutorial();
    // Quitting mid-run leaves the track where a run starts, so every run
    // below meets the magnet at the same moment.
    nlohmann::json picked =
        Play(RunScript("28 swipe left\nawait useMagnet true 8\n") + "+0 quit\n");
    ASSERT_FALSE(picked.is_discarded()) << err_;
    const double pickedAt = picked["time"].get<double>();

    double lasted[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        const Level& c = levels[i];
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.level > 0) {
            ASSERT_FALSE(Play(UpgradeMagnet(c.level)).is_discarded()) << err_;
        }
        nlohmann::json run =
            Play(RunScript(std::string(c.steps) + "await useMagnet false 20\n") + "+0 quit\n");
        ASSERT_FALSE(run.is_discarded()) << err_;
        const auto& m = run["modules"];
        ASSERT_EQ(m["levelUpgradeMagnet"], c.level);
        ASSERT_EQ(m["statusGame"], "play");
        // GetTimeItemUse: the level-0 range raised by timeAddPerLevel a
        // level, in whole seconds, and the timer panel's closing (0.3 s)
        // before the power-up ends.
        const double more = m["timeAddPerLevel"].get<double>() * c.level, closing = 0.3;
        lasted[i] = run["time"].get<double>() - pickedAt;
        EXPECT_GE(lasted[i], m["timeUseMagnet"][0].get<double>() + more + closing - 0.05);
        EXPECT_LE(lasted[i], m["timeUseMagnet"][1].get<double>() + more + closing + 0.05);
    }
    // One seed draws the same point of both ranges: exactly the two levels'
    // seconds apart.
    EXPECT_NEAR(lasted[1] - lasted[0], 2 * 3.0, 0.05);
}

}  // namespace
}  // namespace velmora::testing
