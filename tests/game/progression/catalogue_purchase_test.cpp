// Buying and choosing characters and hoverboards: the three button states,
// "not enough", and the choice kept across a relaunch.
#include "game/progression/catalogue_purchase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using CataloguePurchaseTest = testing::StateFixture;

// StateOf gets the item, the owned list and the item in use as arguments, so this test touches no
// game state and runs without the fixture.
TEST(PriceButton, showsPriceUnlockedOrSelected) {
    const StringList owned{"001", "003"};
    EXPECT_EQ(CataloguePurchase::StateOf("001", owned, "001"), PriceButtonState::selected);
    EXPECT_EQ(CataloguePurchase::StateOf("003", owned, "001"), PriceButtonState::unlocked);
    EXPECT_EQ(CataloguePurchase::StateOf("002", owned, "001"), PriceButtonState::price);
    // An item put in use by a reward without being listed still reads as
    // selected, never as a price.
    EXPECT_EQ(CataloguePurchase::StateOf("007", owned, "007"), PriceButtonState::selected);
}

TEST_F(CataloguePurchaseTest, buyingWithExactlyThePriceOwnsAndSelectsItForTheNextLaunch) {
    Modules::LoadDataSave();
    // Exactly the price is the boundary: 10000 - 10000 leaves 0, so a check that demanded more
    // coins than the price would fail here.
    Modules::totalCoin = 10000;
    EXPECT_EQ(CataloguePurchase::ChooseHero("004", 10000), ChoiceOutcome::bought);
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(CataloguePurchase::HeroState("004"), PriceButtonState::selected);
    Relaunch();
    // Everything asserted below has to come back through LoadDataSave, so a purchase that changed
    // memory without saving would be caught.
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::codeHeroUse, "004");
    EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "004"}));
    EXPECT_EQ(Modules::totalCoin, 0);
}

TEST_F(CataloguePurchaseTest, notEnoughCoinsChangesNothing) {
    // One coin short of 10000. The refusal must leave balance, owned list, board in use and game
    // status alone, so no half-made purchase remains.
    Modules::totalCoin = 9999;
    EXPECT_EQ(CataloguePurchase::ChooseSkis("005", 10000), ChoiceOutcome::notEnoughCoins);
    EXPECT_EQ(Modules::totalCoin, 9999);
    EXPECT_EQ(Modules::listSkisUnlock, StringList{"001"});
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(CataloguePurchaseTest, choosingAnOwnedItemOrTheOneInUseIsFreeAndRebuildsTheRun) {
    Modules::totalCoin = 50;
    Modules::listSkisUnlock = {"001", "002"};
    EXPECT_EQ(CataloguePurchase::ChooseSkis("002", 10000), ChoiceOutcome::selected);
    EXPECT_EQ(Modules::codeSkisUse, "002");
    // Back to menu first, so the over seen below can come only from choosing the board that is
    // already in use.
    Modules::statusGame = StatusGame::menu;
    EXPECT_EQ(CataloguePurchase::ChooseSkis("002", 10000), ChoiceOutcome::selected);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    Modules::codeHeroUse = "006";  // put in use by a reward, not listed
    EXPECT_EQ(CataloguePurchase::ChooseHero("006", 10000), ChoiceOutcome::selected);
    EXPECT_EQ(Modules::totalCoin, 50);
}

TEST_F(CataloguePurchaseTest, aPriceThatIsNoWholeNonNegativeNumberIsRefused) {
    Modules::totalCoin = 100000;
    // 12.5 is a fraction, and 3e9 is whole but too large for a 32-bit int. A cost of -1 would
    // raise the balance if it were subtracted. Infinity and 3e9 also exceed the 100000 coins, yet
    // the outcome is invalidPrice and not notEnoughCoins, so the price is judged before the
    // balance.
    for (float cost : {-1.0f, 12.5f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), 3e9f}) {
        EXPECT_EQ(CataloguePurchase::ChooseHero("002", cost), ChoiceOutcome::invalidPrice) << cost;
    }
    EXPECT_EQ(Modules::totalCoin, 100000);
    EXPECT_EQ(Modules::listHeroUnlock, StringList{"001"});
}

}  // namespace
}  // namespace velmora::game
