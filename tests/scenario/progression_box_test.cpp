// A mystery box opens on its own page: a tap bursts it, the prize drawn is
// paid into the totals at once, and a second tap leads on to the page the
// box came from (the shop for a bought box, the run's results for one picked
// in a run).
#include "progression_scenario.h"

namespace velmora::testing {
namespace {

using ProgressionBox = ProgressionScenario;

constexpr const char* kTotals[] = {"totalCoin", "totalKey", "totalSkis", "totalHeadStart",
                                   "totalScoreBooster"};

// Exactly one total grew by a prize of its range, once the changes that are
// not the prize (`others`: a total's name and amount) are counted back.
void ExpectOnePrize(const nlohmann::json& a, const nlohmann::json& b,
                    const nlohmann::json& others) {
    struct Prize {
        const char* total;
        int low, high;
    };
    const Prize prizes[] = {{"totalCoin", 300, 1500},
                            {"totalKey", 1, 3},
                            {"totalSkis", 1, 3},
                            {"totalHeadStart", 1, 2},
                            {"totalScoreBooster", 1, 2}};
    int grown = 0;
    for (const Prize& prize : prizes) {
        const int gain =
            b[prize.total].get<int>() - a[prize.total].get<int>() - others.value(prize.total, 0);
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
    ExpectOnePrize(before["modules"], after["modules"], {{"totalCoin", -1500}});
}

TEST_F(ProgressionBox, aBoxPickedInARunOpensAfterTheRunAndItsPrizeIsKept) {
    PlayerPastTutorial();
    nlohmann::json before = Play("0 await statusGame menu 10\n+0.5 quit\n");
    ASSERT_FALSE(before.is_discarded()) << err_;

    // The key, the box and the sneakers lie on the right past the blocks; the
    // cone at 92 ends the run. Refusing the save-me leads to the first run's
    // bonus and then, the score being no record, straight to the box, under
    // the run end's advert.
    nlohmann::json after = Play(RunScript("51 swipe right\n"
                                          "await totalMysteryBox 1 8\n"
                                          "await statusGame over 10\n"
                                          "+0.5 click PanelOutsideClick 8\n"
                                          "+0.5 click ButtonCloseBox 5\n") +
                                "+0 await nextPageOpenBox ShowAchievement 5\n"
                                "+0 click ButtonCloseAdvert 10\n"
                                "+0.5 click TapScene 8\n"
                                "+0 await totalMysteryBox 0 3\n"
                                "+1.5 click TapScene\n"
                                "+1 quit\n");
    ASSERT_FALSE(after.is_discarded()) << err_;
    EXPECT_TRUE(Shown(after, "containAchievement"));
    EXPECT_FALSE(Shown(after, "containOpenBox"));
    const auto& run = after["modules"];
    ExpectOnePrize(before["modules"], run,
                   {{"totalCoin", 5000 + run["coinPlayer"].get<int>()}, {"totalKey", 1}});

    // The prize and what the run collected are saved.
    nlohmann::json again = Play("0 await statusGame menu 10\n+1 quit\n");
    ASSERT_FALSE(again.is_discarded()) << err_;
    for (const char* total : kTotals) EXPECT_EQ(again["modules"][total], run[total]) << total;
}

}  // namespace
}  // namespace velmora::testing
