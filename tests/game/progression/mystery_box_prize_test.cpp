// The mystery box's draw: the roll's thresholds, each prize's range, and
// the payment made at once.
#include "game/progression/mystery_box_prize.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using MysteryBoxPrizeTest = testing::StateFixture;

TEST(MysteryBoxRoll, picksThePrizeByThresholds) {
    // First and last roll of each band, where an off-by-one would show. Out of 100 rolls the bands
    // take 40, 20, 15, 15 and 10.
    const std::pair<int, int> cases[] = {{0, 0},  {39, 0}, {40, 1}, {59, 1}, {60, 2},
                                         {74, 2}, {75, 3}, {89, 3}, {90, 4}, {99, 4}};
    for (auto [roll, position] : cases)
        EXPECT_EQ(MysteryBoxPrize::PositionOf(roll), position) << roll;
}

TEST_F(MysteryBoxPrizeTest, everyPrizeIsInItsRangeAndPaidAtOnce) {
    // Indexed by the drawn position: coins, keys, hoverboards, head starts, score boosters. The
    // paid array below must keep this order. Both ends of a range can be drawn.
    const std::array<Pair, 5> ranges = {Pair(100, 2000), Pair(1, 3), Pair(1, 3), Pair(1, 2),
                                        Pair(1, 2)};
    // Two boxes for 400 draws: from the third draw on the count is already 0, and the draw still
    // pays.
    Modules::totalMysteryBox = 2;
    int seen[5] = {};
    for (int i = 0; i < 400; ++i) {
        // Cleared before each draw, so the total afterwards equals the amount of this draw and
        // stays far from any cap.
        Modules::totalCoin = Modules::totalKey = Modules::totalSkis = 0;
        Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        const PrizeDraw draw = MysteryBoxPrize::DrawAndPay(ranges);
        ASSERT_GE(draw.position, 0);
        ASSERT_LT(draw.position, 5);
        ++seen[draw.position];
        const Pair range = ranges[static_cast<size_t>(draw.position)];
        if (draw.position == 0) {
            EXPECT_EQ(draw.amount % 100, 0);
            EXPECT_GE(draw.amount, 100);
            EXPECT_LE(draw.amount, 2000);
        } else {
            EXPECT_GE(draw.amount, range.x);
            EXPECT_LE(draw.amount, range.y);
        }
        const int paid[] = {Modules::totalCoin, Modules::totalKey, Modules::totalSkis,
                            Modules::totalHeadStart, Modules::totalScoreBooster};
        EXPECT_EQ(paid[draw.position], draw.amount);
    }
    // The rarest prize has a chance of 10 in 100, so missing it in 400 draws has odds of about 0.9
    // to the power of 400, practically zero.
    for (int count : seen) EXPECT_GT(count, 0);
    // A box is taken off the count with each prize, never below zero.
    EXPECT_EQ(Modules::totalMysteryBox, 0);
}

TEST_F(MysteryBoxPrizeTest, cappedPrizesShowTheDrawnAmount) {
    // Equal ends fix each amount, so the expected number is known whatever the roll picks.
    const std::array<Pair, 5> ranges = {Pair(100, 100), Pair(2, 2), Pair(3, 3), Pair(3, 3),
                                        Pair(3, 3)};
    // These three totals already stand at their caps. A draw still reports 3, the amount shown to
    // the player, while the total stays where it is.
    Modules::totalSkis = 9999, Modules::totalHeadStart = 10, Modules::totalScoreBooster = 7;
    for (int i = 0; i < 200; ++i) {
        const PrizeDraw draw = MysteryBoxPrize::DrawAndPay(ranges);
        if (draw.position >= 2) {
            EXPECT_EQ(draw.amount, 3);
        }
    }
    EXPECT_EQ(Modules::totalSkis, 9999);
    EXPECT_EQ(Modules::totalHeadStart, 10);
    EXPECT_EQ(Modules::totalScoreBooster, 7);
}

}  // namespace
}  // namespace velmora::game
