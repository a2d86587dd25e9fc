// The shop page as a player sees it, in English, Arabic and Japanese, both
// panels; the pictures go to <build>/pictures/.
#include <gtest/gtest.h>

#include <utility>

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

// The green pixels in the list's left and right thirds: mostly the price
// buttons.
std::pair<int, int> PriceGreen(const engine::PixelImage& image) {
    int left = 0, right = 0;
    for (int y = 160; y < 680; y += 4)
        for (int x = 20; x < 460; x += 4) {
            const glm::u8vec4 p = image.At(x, y);
            if (!(p.g > 150 && p.r < 90 && p.b < 110)) continue;
            if (x < 160) ++left;
            if (x > 320) ++right;
        }
    return {left, right};
}

using ShopRowDirection = PageFixture;

TEST_F(ShopRowDirection, rowsReadFromTheRightInArabicAndBackInEnglish) {
    game::Modules::ResetAllFields();
    game::Modules::indexLanguage = 6;  // Arabic
    engine::SceneObject* root = engine::World::CreateObject("ContainShopItem");
    game::PageShopItems* page = content::BuildShopPage(root, canvas);
    engine::FrameLoop::RunFrame(1.0f / 60);
    page->CallStart();
    page->ButtonUpgradesClick();
    const auto [arabicLeft, arabicRight] = PriceGreen(RenderPage(2));
    // (the sneakers' green icon is the little on the other side)
    EXPECT_GT(arabicLeft, 4 * arabicRight) << "the prices sit at the rows' far (left) end";

    // Opened again in English, the rows are laid out as authored.
    game::Modules::indexLanguage = 0;
    page->CallStart();
    page->ButtonUpgradesClick();
    const auto [englishLeft, englishRight] = PriceGreen(RenderPage(2));
    EXPECT_GT(englishRight, 4 * englishLeft);
    EXPECT_NEAR(englishRight, arabicLeft, arabicLeft / 10);
    game::Modules::ResetAllFields();
}

}  // namespace
}  // namespace velmora::pictures
