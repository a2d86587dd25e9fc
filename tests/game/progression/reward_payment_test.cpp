// The five reward kinds: coin rounding, caps, saving at once.
#include "game/progression/reward_payment.h"

#include <gtest/gtest.h>

#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using RewardPaymentTest = testing::StateFixture;

// Amounts are rounded to hundreds with ties going to the even hundred: 250 is 2.5 hundreds and
// pays 200, while 350 is 3.5 and pays 400. An amount of 1 would round to 0 and is lifted to 100.
TEST(CoinReward, isWholeHundredsOfAtLeastOneHundredHalvesToEven) {
    const std::pair<int, int> cases[] = {{1, 100},   {50, 100},  {99, 100},  {149, 100},
                                         {151, 200}, {250, 200}, {350, 400}, {1200, 1200}};
    for (auto [amount, paid] : cases) EXPECT_EQ(RewardPayment::CoinAmount(amount), paid) << amount;
}

// The pointer names the counter a reward kind should change, so one loop can check different
// totals.
struct CapCase {
    int kind;
    int* total;
    int before, amount, after;
};

TEST_F(RewardPaymentTest, countsAreCappedButTheShownAmountIsTheOneGiven) {
    const CapCase cases[] = {
        {2, &Modules::totalSkis, 9998, 3, 9999},
        {3, &Modules::totalHeadStart, 9, 3, 10},
        {4, &Modules::totalScoreBooster, 6, 3, 7},
        {1, &Modules::totalKey, 4, 3, 7},
        // A total already above its cap is never lowered.
        {3, &Modules::totalHeadStart, 12, 1, 12},
    };
    for (const CapCase& c : cases) {
        *c.total = c.before;
        // Pay returns the amount given, not the part that fitted: 9998 + 3 stops at 9999, yet 3 is
        // returned.
        EXPECT_EQ(RewardPayment::Pay(c.kind, c.amount), c.amount) << c.kind;
        EXPECT_EQ(*c.total, c.after) << c.kind;
    }
}

TEST_F(RewardPaymentTest, paysAndSavesCoinsAndIgnoresUnknownKinds) {
    Modules::LoadDataSave();
    EXPECT_EQ(RewardPayment::Pay(0, 350), 400);
    EXPECT_FALSE(RewardPayment::Pay(5, 100));
    EXPECT_FALSE(RewardPayment::Pay(-1, 100));
    // The relaunch and reload make the last check read the stored value; 400 also shows that the
    // two refused kinds added nothing.
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 400);
}

}  // namespace
}  // namespace velmora::game
