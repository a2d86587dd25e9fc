// The shop's buttons through real frames: a refusal shown for one second in
// place of the note, an upgrade refreshing its row's label.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progression/button_buy_item.h"
#include "game/progression/button_upgrades_item.h"
#include "game/progression/upgrades_controller.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using ShopButtons = testing::StateFixture;

// Creates a scene object with a label on it; without a parent the label stands outside any row.
engine::Label* NewLabel(const char* name, engine::SceneObject* parent = nullptr) {
    return engine::World::CreateObject(name, parent)->AddComponent<engine::Label>();
}

// Starts one coin short of the price, then repeats the purchase with exactly enough.
TEST_F(ShopButtons, aRefusedPurchaseShowsItsReasonForOneSecondThenTheTotal) {
    auto* button = engine::World::CreateObject("4")->AddComponent<ButtonBuyItem>();
    button->codeItem = 4;
    button->price = 1000;
    button->textCost = NewLabel("Cost");
    button->textNote = NewLabel("Note");
    button->textCoin = NewLabel("Coins");
    Modules::totalCoin = 999;
    Modules::totalHeadStart = 2;
    // The button writes its price into textCost during its first frame, so the label can't be
    // checked before this.
    RunFrames(1);
    EXPECT_EQ(button->textCost->text, "1000");
    button->ButtonClick();
    EXPECT_EQ(button->textNote->text, "Not enough coin");
    EXPECT_EQ(button->textNote->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Modules::totalCoin, 999);
    // The checks fall at 0.9 s and 1.1 s after the click, on either side of the one second the
    // refusal stays up.
    RunSeconds(0.9f);
    EXPECT_TRUE(button->ShowingError());
    RunSeconds(0.2f);
    EXPECT_EQ(button->textNote->text, "Total: 2");
    EXPECT_EQ(button->textNote->color, glm::vec4(1));
    // Coins equal to the price are enough: 1000 - 1000 leaves 0 and the count goes from 2 to 3.
    Modules::totalCoin = 1000;
    button->ButtonClick();
    EXPECT_EQ(button->textNote->text, "Total: 3");
    EXPECT_EQ(button->textCoin->text, "0");
}

TEST_F(ShopButtons, aPackGoesToThePurchaseServiceWithItsProduct) {
    std::string asked;
    // The hook is static and captures the local string by reference, so it has to be cleared
    // before the test returns; otherwise a later test's click could write to a dead string.
    ButtonBuyItem::startPackPurchase = [&](const std::string& id) { asked = id; };
    auto* button = engine::World::CreateObject("1")->AddComponent<ButtonBuyItem>();
    button->codeItem = 1;
    button->ButtonClick();
    ButtonBuyItem::startPackPurchase = nullptr;
    EXPECT_EQ(asked, "ProductKeyA");
    EXPECT_EQ(Modules::totalKey, 10);
}

// Builds a row with the controller on it and the button two levels below. The test hands the
// button no pointer to the controller; they share just the row and codeItem 2.
TEST_F(ShopButtons, anUpgradeRefreshesThePriceAndBarOfItsRow) {
    engine::SceneObject* row = engine::World::CreateObject("2");
    auto* controller = row->AddComponent<UpgradesController>();
    controller->codeItem = 2;
    controller->textCost = NewLabel("Cost", row);
    auto* bar = engine::World::CreateObject("Bar", row)->AddComponent<engine::Image>();
    controller->progressBox = bar;
    engine::SceneObject* holder = engine::World::CreateObject("AllElements", row);
    auto* button = engine::World::CreateObject("ButtonUpgradesItem", holder)
                       ->AddComponent<ButtonUpgradesItem>();
    button->codeItem = 2;
    // The button takes the bar's scene object, which it hides and shows, while the controller
    // takes the image, whose fill it sets.
    button->progressBox = &bar->gameObject();
    button->textNote = NewLabel("Note", row);
    RunFrames(1);
    EXPECT_EQ(controller->textCost->text, "500");
    Modules::totalCoin = 499;
    button->ButtonClick();
    // The note takes the bar's place during a refusal, and after 1.1 s the two have swapped back.
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(button->textNote->text, "Not enough coin");
    RunSeconds(1.1f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FALSE(button->textNote->gameObject().activeSelf());
    Modules::totalCoin = 500;
    button->ButtonClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    // Level 0 costs 500 and level 1 costs 1000. One level out of ten fills a tenth of the bar, and
    // both change without another frame being run.
    EXPECT_EQ(controller->textCost->text, "1000");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.1f);
}

}  // namespace
}  // namespace velmora::game
