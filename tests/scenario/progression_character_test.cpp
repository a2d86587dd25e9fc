// Coins earned in a run buy a character on the character page, and the next
// run is built with it, also after a relaunch.
#include "progression_scenario.h"

namespace velmora::testing {
namespace {

using ProgressionCharacter = ProgressionScenario;

TEST_F(ProgressionCharacter, coinsFromARunBuyACharacterAndTheNextRunIsBuiltWithIt) {
    nlohmann::json earned = Play(FirstRunScript(FirstRunUntil::menu) + "+1 quit\n");
    ASSERT_FALSE(earned.is_discarded()) << err_;
    const int coins = earned["modules"]["totalCoin"].get<int>();
    ASSERT_GE(coins, 5000);
    EXPECT_EQ(earned["hero"]["idHero"], "001");

    // The third character is out of reach: the button refuses and nothing
    // changes; the second is bought with the run's coins and chosen.
    nlohmann::json bought = Play(
        "0 await statusGame menu 10\n"
        "+0.5 click ButtonHeroClick\n"
        "+0.5 click Hero003\n"
        "+0.2 click ButtonCoinHeroClick\n"
        "+1.5 click Hero002\n"
        "+0.2 click ButtonCoinHeroClick\n"
        "+0 await codeHeroUse 002 5\n"
        "+0.5 click ButtonPlayClick\n"
        "+0 await statusGame play 10\n"
        "+1 quit\n");
    ASSERT_FALSE(bought.is_discarded()) << err_;
    const auto& m = bought["modules"];
    EXPECT_EQ(m["codeHeroUse"], "002");
    EXPECT_EQ(m["listHeroUnlock"], nlohmann::json::array({"001", "002"}));
    EXPECT_EQ(m["totalCoin"].get<int>(), coins - 5000 + m["coinPlayer"].get<int>());
    EXPECT_EQ(bought["hero"]["idHero"], "002");
    EXPECT_EQ(bought["hero"]["statusHero"], "run");

    // A relaunch keeps the choice: the menu's runner is the bought one.
    nlohmann::json again = Play(
        "0 await statusGame menu 10\n+0 click ButtonHeroClick 20\n+0.5 click ButtonGoHomeClick\n"
        "+1 quit\n");
    ASSERT_FALSE(again.is_discarded()) << err_;
    EXPECT_EQ(again["modules"]["codeHeroUse"], "002");
    EXPECT_EQ(again["hero"]["idHero"], "002");
}

}  // namespace
}  // namespace velmora::testing
