// The shop's purchases and upgrades: prices, caps, refusals that change
// nothing, and totals that survive a relaunch.
#include "game/progression/shop_purchase.h"

#include <gtest/gtest.h>

#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using ShopPurchaseTest = testing::StateFixture;

// The price is 500 doubled once per level: level 3 gives 500 * 8 = 4000 and level 9 gives 500 *
// 512 = 256000. Level 10 would double again but stays at that maximum.
TEST(UpgradePrice, doublesEveryLevelUpToTheMaximumCost) {
    const int expected[] = {500,   1000,  2000,   4000,   8000,  16000,
                            32000, 64000, 128000, 256000, 256000};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(ShopPurchase::UpgradePrice(level), expected[level]) << level;
    // Doubling a thousand times would overflow an int, so the result has to stop at the maximum
    // however large the level is.
    EXPECT_EQ(ShopPurchase::UpgradePrice(1000), 256000);  // a hand-edited level
}

// Holds the level and coins before one purchase, the expected outcome, and both values after it.
struct UpgradeCase {
    int level, coins;
    ShopOutcome outcome;
    int levelAfter, coinsAfter;
};

// Covers one coin too few, the exact price, and the last level that can be bought: 300000 - 256000
// leaves 44000 at level 10. A refusal must leave both values as they were.
TEST_F(ShopPurchaseTest, upgradesChargeTheLevelPriceOrChangeNothing) {
    const UpgradeCase cases[] = {
        {0, 499, ShopOutcome::notEnoughCoins, 0, 499},
        {0, 500, ShopOutcome::bought, 1, 0},
        {9, 300000, ShopOutcome::bought, 10, 44000},
        {10, 256000, ShopOutcome::maxLevel, 10, 256000},
        // Coins are checked first: at the top level a player short of coins
        // hears that.
        {10, 100, ShopOutcome::notEnoughCoins, 10, 100},
    };
    for (const UpgradeCase& c : cases) {
        Modules::levelUpgradeMagnet = c.level;
        Modules::totalCoin = c.coins;
        // Item code 2 is the magnet, so its level is the one set before and checked after the
        // call.
        EXPECT_EQ(ShopPurchase::BuyUpgrade(2), c.outcome) << c.level << " " << c.coins;
        EXPECT_EQ(Modules::levelUpgradeMagnet, c.levelAfter);
        EXPECT_EQ(Modules::totalCoin, c.coinsAfter);
    }
    EXPECT_EQ(ShopPurchase::BuyUpgrade(6), ShopOutcome::unknownItem);
}

TEST_F(ShopPurchaseTest, anUpgradeLengthensItsPowerUpAndIsSavedAtOnce) {
    Modules::LoadDataSave();
    // Coins are set after the load, which would overwrite them. 1500 is exactly the first two
    // prices, 500 + 1000, so both purchases succeed and nothing is left.
    Modules::totalCoin = 1500;
    const Pair before = Modules::GetTimeItemUse(TypeItems::magnet);
    ASSERT_EQ(ShopPurchase::BuyUpgrade(2), ShopOutcome::bought);
    ASSERT_EQ(ShopPurchase::BuyUpgrade(2), ShopOutcome::bought);
    EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::magnet).x,
              before.x + 2 * Modules::timeAddPerLevel);
    // Going through a relaunch and a load shows that the purchases themselves saved the level and
    // the coins, as the test never asks for a save.
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::levelUpgradeMagnet, 2);
    EXPECT_EQ(Modules::totalCoin, 0);
}

// One purchase with its price, coins and owned count; the name is printed when a check fails.
struct ItemCase {
    const char* what;
    int code, price, coins, count;
    ShopOutcome outcome;
    int coinsAfter, countAfter;
};

// Limits differ by item: 9999 for code 2, 10 for code 4 and 7 for code 5. A negative price has its
// own refusal, since subtracting -500 would hand out coins.
TEST_F(ShopPurchaseTest, singleUseItemsRespectPriceCoinsAndTheirLimits) {
    const ItemCase cases[] = {
        {"hoverboard", 2, 2000, 2000, 3, ShopOutcome::bought, 0, 4},
        {"hoverboard short", 2, 2000, 1999, 3, ShopOutcome::notEnoughCoins, 1999, 3},
        {"hoverboard at limit", 2, 2000, 9000, 9999, ShopOutcome::maxNumber, 9000, 9999},
        {"head start at limit", 4, 1000, 5000, 10, ShopOutcome::maxNumber, 5000, 10},
        {"score booster", 5, 1500, 1600, 6, ShopOutcome::bought, 100, 7},
        {"score booster at limit", 5, 1500, 1600, 7, ShopOutcome::maxNumber, 1600, 7},
        {"negative price", 4, -500, 0, 0, ShopOutcome::invalidPrice, 0, 0},
    };
    for (const ItemCase& c : cases) {
        Modules::totalCoin = c.coins;
        // All three counters get the same value, so CountOf has the right starting count whichever
        // item the case buys.
        Modules::totalSkis = Modules::totalHeadStart = Modules::totalScoreBooster = c.count;
        EXPECT_EQ(ShopPurchase::BuySingleItem(c.code, c.price), c.outcome) << c.what;
        EXPECT_EQ(Modules::totalCoin, c.coinsAfter) << c.what;
        EXPECT_EQ(ShopPurchase::CountOf(c.code), c.countAfter) << c.what;
    }
}

// The refused purchase must leave the return page alone. The paid one takes 2500 from 3000 and
// points the return page at the shop, while the box counter stays at 0 because this box is opened
// straight away.
TEST_F(ShopPurchaseTest, aBoughtBoxIsPaidAndHandsBackToTheShopWithoutCountingABox) {
    Modules::totalCoin = 3000;
    EXPECT_EQ(ShopPurchase::BuySingleItem(3, 3500), ShopOutcome::notEnoughCoins);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    EXPECT_EQ(ShopPurchase::BuySingleItem(3, 2500), ShopOutcome::openBox);
    EXPECT_EQ(Modules::totalCoin, 500);
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
    // Packs are the purchase service's: nothing is spent here.
    EXPECT_EQ(ShopPurchase::BuySingleItem(0, 0), ShopOutcome::packPurchase);
    EXPECT_EQ(Modules::totalCoin, 500);
}

}  // namespace
}  // namespace velmora::game
