// The shop's packs through the real loop: the store's sheet over the shop,
// the coins granted once when the player confirms, nothing when cancelled.
#include "tests/scenario/services_scenario.h"

namespace velmora::testing {
namespace {

class ServicesShop : public ServicesScenario {};

constexpr const char* kOpenShop =
    "0 await statusGame menu 10\n"
    "+0 click ButtonShopClick 20\n";

TEST_F(ServicesShop, aCoinPackBoughtThroughTheSheetIsGrantedOnceAndShown) {
    const nlohmann::json bought = Play(std::string(kOpenShop) +
                                       "+1 click coinPack\n"
                                       "+0.5 await totalCoin 0\n"  // nothing before the sheet
                                       "+0 click ButtonApply 5\n"
                                       "+0 await totalCoin 5000 5\n"
                                       "+0.5 quit\n");
    ASSERT_FALSE(bought.is_discarded()) << err_;
    EXPECT_EQ(bought["modules"]["totalCoin"], 5000);
    EXPECT_EQ(bought["services"]["purchases"]["finished"], 1);
    EXPECT_EQ(bought["services"]["purchases"]["pending"], 0);
    EXPECT_FALSE(bought["services"]["purchases"]["sheetOpen"].get<bool>());
    EXPECT_TRUE(Shown(bought, "containShopItem")) << "the shop stays open under the sheet";

    // The next launch reads the coins back and is not paid again.
    const nlohmann::json again = Play("0 await statusGame menu 10\n+3 quit\n");
    EXPECT_EQ(again["modules"]["totalCoin"], 5000);
    EXPECT_EQ(again["services"]["purchases"]["finished"], 1);
}

TEST_F(ServicesShop, aCancelledSheetGrantsNothingAndTheKeyPackStillSells) {
    const nlohmann::json state = Play(std::string(kOpenShop) +
                                      "+1 click coinPack\n"
                                      "+0.5 click ButtonCancel 5\n"
                                      "+1 click keyPack\n"
                                      "+0.5 click ButtonApply 5\n"
                                      "+0 await totalKey 20 5\n"
                                      "+0.5 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    EXPECT_EQ(state["modules"]["totalCoin"], 0);
    EXPECT_EQ(state["modules"]["totalKey"], 20);
    EXPECT_EQ(state["services"]["purchases"]["finished"], 1);
}

}  // namespace
}  // namespace velmora::testing
