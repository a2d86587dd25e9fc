// The shop page as a player sees it, in English, Arabic and Japanese, both
// panels; the pictures go to <build>/pictures/.
#include <gtest/gtest.h>

#include "content/scenes/shop_page.h"
#include "engine/core/world.h"
#include "game/progression/page_shop_items.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

class ShopPagePicture : public PageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShopPagePicture, showsTotalsRowsAndBothPanelsInTheLanguage) {
    game::Modules::ResetAllFields();
    game::Modules::indexLanguage = GetParam();
    game::Modules::totalCoin = 12500;
    game::Modules::totalKey = 7;
    game::Modules::levelUpgradeMagnet = 3;
    engine::SceneObject* root = engine::World::CreateObject("ContainShopItem");
    game::PageShopItems* page = content::BuildShopPage(root, canvas);
    engine::FrameLoop::RunFrame(1.0f / 60);
    page->CallStart();
    const engine::PixelImage buy = RenderPage(2);
    const std::string tag = std::to_string(GetParam());
    EXPECT_TRUE(SavePicture(buy, "shop_buy_" + tag + ".png"));
    EXPECT_EQ(page->textCoin->text, "12500");
    page->ButtonUpgradesClick();
    const engine::PixelImage upgrades = RenderPage(2);
    EXPECT_TRUE(SavePicture(upgrades, "shop_upgrades_" + tag + ".png"));
    EXPECT_FALSE(page->panelBuyItem->activeSelf());
    // The two panels differ on screen.
    int differing = 0;
    for (int y = 200; y < 700; y += 10)
        for (int x = 20; x < 460; x += 10)
            if (buy.At(x, y) != upgrades.At(x, y)) ++differing;
    EXPECT_GT(differing, 100);
    game::Modules::ResetAllFields();
}

// English, Arabic, Japanese.
INSTANTIATE_TEST_SUITE_P(Languages, ShopPagePicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
