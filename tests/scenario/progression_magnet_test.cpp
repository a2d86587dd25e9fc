// The run's coins buy magnet upgrades in the shop, each level at its price,
// and the level is kept over a relaunch.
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

}  // namespace
}  // namespace velmora::testing
