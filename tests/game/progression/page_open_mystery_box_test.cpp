// The mystery-box page through real frames: tap to open, the prize paid at
// 0.5 s, taps blocked until 1 s, the next box, then the hand-over.
#include "game/progression/page_open_mystery_box.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/progression/item_bonus_information.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

// Gives the tests one page with five prizes, its labels and the two containers it switches
// between. The page sits under containOpenBox, so the final hand-over also hides the page's own
// camera.
class PageOpenMysteryBoxTest : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        Modules::containOpenBox = engine::World::CreateObject("containOpenBox");
        Modules::containAchievement = engine::World::CreateObject("containAchievement");
        Modules::containAchievement->SetActive(false);
        engine::SceneObject* camera =
            engine::World::CreateObject("MainCamera", Modules::containOpenBox.Get());
        page_ = camera->AddComponent<PageOpenMysteryBox>();
        // Every prize pays exactly 2, so the totals show which one came.
        for (int i = 0; i < 5; ++i) {
            // The prize index is captured by value because the builder is kept in the list and can
            // run after the loop has ended; a reference to i would then dangle.
            page_->listItemBonus.emplace_back(
                "Prize" + std::to_string(i), [i](engine::SceneObject& o) {
                    auto* info = o.AddComponent<ItemBonusInformation>();
                    info->indexInfo = i;
                    info->valueItem = glm::vec2(2, 2);
                });
        }
        page_->mysteryBox = engine::ObjectTemplate("MysteryBox", [](engine::SceneObject&) {});
        page_->containItemBonus = engine::World::CreateObject("containItemBonus");
        page_->textStatus = engine::World::CreateObject("Status")->AddComponent<engine::Label>();
        page_->textTitleItem = engine::World::CreateObject("Title")->AddComponent<engine::Label>();
        // One frame runs after all fields are filled in, so the page never sees them half set when
        // it starts.
        RunFrames(1);
    }

    // Adds up the five counters a prize can pay into, so a test can see that something was paid
    // without knowing which prize was drawn.
    static int PrizeTotal() {
        return Modules::totalCoin + Modules::totalKey + Modules::totalSkis +
               Modules::totalHeadStart + Modules::totalScoreBooster;
    }

    PageOpenMysteryBox* page_ = nullptr;
};

TEST_F(PageOpenMysteryBoxTest, twoBoxesAreOpenedOneAfterTheOtherThenTheBoardsOpen) {
    // Both counters feed PrizeTotal, which has to read 0 before the prize is paid.
    Modules::totalKey = Modules::totalSkis = 0;
    Modules::totalMysteryBox = 2;
    page_->CallStart();
    EXPECT_EQ(page_->textStatus->text, "Tap to open!");
    page_->TapScene();
    // 0.45 s and then 0.1 s more put the checks at 0.45 s and 0.55 s, on either side of the 0.5 s
    // payment.
    RunSeconds(0.45f);
    EXPECT_EQ(PrizeTotal(), 0);
    RunSeconds(0.1f);
    // Coins come as whole hundreds; every other prize pays the drawn 2.
    EXPECT_TRUE(PrizeTotal() == 2 || Modules::totalCoin == 100) << PrizeTotal();
    EXPECT_EQ(Modules::totalMysteryBox, 1);
    EXPECT_TRUE(page_->openDone);
    EXPECT_FALSE(page_->textTitleItem->text.empty());
    page_->TapScene();  // blocked until one second after the opening tap
    EXPECT_TRUE(page_->openDone);
    // 0.45 + 0.1 + 0.5 = 1.05 s since the opening tap, just past the block.
    RunSeconds(0.5f);
    page_->TapScene();
    // This tap brings up the next box still closed, which is why openDone drops back to false and
    // a further tap is needed to open it.
    EXPECT_FALSE(page_->openDone);
    page_->TapScene();
    RunSeconds(1.1f);
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    // With the count at 0 there is no next box, so the same tap now leaves the page.
    page_->TapScene();
    EXPECT_FALSE(Modules::containOpenBox->activeSelf());
    EXPECT_TRUE(Modules::containAchievement->activeSelf());
}

TEST_F(PageOpenMysteryBoxTest, aBoughtBoxIsOpenedWithNoBoxCountedAndReturnsToTheShop) {
    Modules::containShopItem = engine::World::CreateObject("containShopItem");
    Modules::containShopItem->SetActive(false);
    // Names the page to return to; here the hand-over goes to the shop instead of the achievement
    // container.
    Modules::nextPageOpenBox = "ShopItems";
    page_->CallStart();
    page_->TapScene();
    RunSeconds(1.1f);
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    page_->TapScene();
    EXPECT_TRUE(Modules::containShopItem->activeSelf());
    EXPECT_FALSE(Modules::containOpenBox->activeSelf());
}

}  // namespace
}  // namespace velmora::game
