// A mystery box bought in the shop opens on its own page: a tap bursts it,
// the prize drawn is paid into the totals at once, and a second tap leads
// back to the shop.
#include "progression_scenario.h"

namespace velmora::testing {
namespace {

using ProgressionBox = ProgressionScenario;

// Exactly one total grew by a prize of its range, once `paid` coins are
// counted back.
void ExpectOnePrize(const nlohmann::json& a, const nlohmann::json& b, int paid) {
    struct Prize {
        const char* total;
        int low, high, paidFor;
    };
    const Prize prizes[] = {{"totalCoin", 300, 1500, paid},
                            {"totalKey", 1, 3, 0},
                            {"totalSkis", 1, 3, 0},
                            {"totalHeadStart", 1, 2, 0},
                            {"totalScoreBooster", 1, 2, 0}};
    int grown = 0;
    for (const Prize& prize : prizes) {
        const int gain = b[prize.total].get<int>() - a[prize.total].get<int>() + prize.paidFor;
        if (gain == 0) continue;
        ++grown;
        EXPECT_GE(gain, prize.low) << prize.total;
        EXPECT_LE(gain, prize.high) << prize.total;
    }
    EXPECT_EQ(grown, 1);
}

TEST_F(ProgressionBox, aBoxBoughtInTheShopOpensAndItsPrizeIsInTheTotals) {
    nlohmann::json before = Play(FirstRunScript(FirstRunUntil::menu) + "+1 quit\n");
    ASSERT_FALSE(before.is_discarded()) << err_;
    nlohmann::json after = Play(
        "0 await statusGame menu 10\n"
        "+0.5 click ButtonShopClick\n"
        "+0.5 click mysteryBox\n"
        "+0.5 click TapScene\n"
        "+1.5 click TapScene\n"
        "+1 quit\n");
    ASSERT_FALSE(after.is_discarded()) << err_;
    EXPECT_TRUE(Shown(after, "containShopItem"));
    EXPECT_FALSE(Shown(after, "containOpenBox"));

    // The box costs 1500.
    ExpectOnePrize(before["modules"], after["modules"], 1500);
}

}  // namespace
}  // namespace velmora::testing
