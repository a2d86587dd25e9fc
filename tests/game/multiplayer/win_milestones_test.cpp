/*
 * Runs a table of win totals through NextWinMilestone, which takes the total and the number of
 * milestones already paid and returns the coins due, the new paid count and the label of the
 * highest milestone reached.
 */
#include "game/multiplayer/win_milestones.h"

#include <gtest/gtest.h>

namespace velmora::game {
namespace {

struct Case {
    int totalWin, bonusBefore, coins, bonusAfter;
    const char* number;
};

class WinMilestones : public ::testing::TestWithParam<Case> {};

TEST_P(WinMilestones, payEachMilestoneOnceAndSkippedOnesWithIt) {
    const Case c = GetParam();
    const WinMilestone m = NextWinMilestone(c.totalWin, c.bonusBefore);
    EXPECT_EQ(m.bonusCoins, c.coins);
    EXPECT_EQ(m.bonusWinAfter, c.bonusAfter);
    EXPECT_EQ(m.number, c.number);
}

// Wins 3, 10 and 30 pay 1000, 5000 and 10000. Skipped ones add up: 12 wins with none paid give
// 1000 + 5000 = 6000 and count 2. With 15 wins and count 3 nothing is paid and the count is not
// lowered.
INSTANTIATE_TEST_SUITE_P(Table, WinMilestones,
                         ::testing::Values(Case{1, 0, 0, 0, ""}, Case{2, 0, 0, 0, ""},
                                           Case{3, 0, 1000, 1, "3"}, Case{4, 1, 0, 1, ""},
                                           Case{10, 1, 5000, 2, "10"}, Case{12, 0, 6000, 2, "10"},
                                           Case{11, 0, 6000, 2, "10"}, Case{29, 2, 0, 2, ""},
                                           Case{15, 3, 0, 3, ""}, Case{30, 2, 10000, 3, "30"},
                                           Case{31, 3, 0, 3, ""}, Case{30, 1, 15000, 3, "30"},
                                           Case{45, 0, 16000, 3, "30"}));

}  // namespace
}  // namespace velmora::game
