#include "content/scenes/shop_page.h"

#include <string>

#include "content/scenes/total_badge.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/button_buy_item.h"
#include "game/progression/button_upgrades_item.h"
#include "game/progression/buy_item_controller.h"
#include "game/progression/page_shop_items.h"
#include "game/progression/upgrades_controller.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kPanel{0.13f, 0.17f, 0.28f, 1};
constexpr glm::vec4 kRow{0.19f, 0.25f, 0.40f, 1};
constexpr glm::vec4 kBuy{0.20f, 0.66f, 0.32f, 1};
constexpr glm::vec4 kTab{0.28f, 0.36f, 0.62f, 1};
constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.15f, 1};
constexpr glm::vec4 kKey{0.35f, 0.80f, 1.0f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kSoft{0.78f, 0.84f, 0.95f, 1};

// One button per operation, named after it, calling it on the page.
engine::Button* Clickable(SceneObject* object, glm::vec4 color) {
    ui::Picture(object, color);
    return object->AddComponent<engine::Button>();
}

engine::Label* Caption(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, float fontSize, glm::vec4 color,
                       bool body = false,
                       engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return ui::Text(ui::Element(parent, name, anchor, offset, size), "", fontSize, color,
                    game::Modules::indexLanguage, body, align);
}

struct RowLabels {
    engine::Label* name;
    engine::Label* note;
    engine::Label* cost;
};

// A row of a list: the name, a note, the price with its coin icon, and the
// whole row is the button, named by the item it sells.
RowLabels Row(SceneObject* list, const std::string& code, float y, engine::Button** button) {
    SceneObject* row = ui::Element(list, code, {0.5f, 1}, {0, -y}, {440, 78});
    *button = Clickable(row, kRow);
    RowLabels labels;
    labels.name = Caption(row, "Name", {0, 1}, {160, -20}, {300, 30}, 20, kWhite);
    labels.note = Caption(row, "Note", {0, 1}, {160, -52}, {300, 30}, 15, kSoft, true);
    SceneObject* price = ui::Element(row, "Price", {1, 0.5f}, {-62, 0}, {110, 50});
    ui::Picture(price, kBuy);
    ui::Picture(ui::Element(price, "Icon", {0, 0.5f}, {16, 0}, {18, 18}), kCoin);
    labels.cost = Caption(price, "Cost", {0, 0.5f}, {66, 0}, {80, 40}, 18, kWhite, false,
                          engine::TextAnchor::MiddleCenter);
    return labels;
}

constexpr const char* kSingleCodes[] = {"coinPack",   "keyPack",   "hoverboard",
                                        "mysteryBox", "headStart", "scoreBooster"};
constexpr int kSinglePrices[] = {0, 0, 2000, 1500, 2000, 3000};
constexpr const char* kUpgradeCodes[] = {"upgradeJetpack",   "upgradeSneaker",
                                         "upgradeMagnet",    "upgradeMultiplier",
                                         "upgradeHoverbike", "upgradeHoverboard"};

void BuildBuyPanel(game::PageShopItems& page, SceneObject* panel, engine::Label* coins) {
    page.textBuyCoins = Caption(panel, "TextBuyCoins", {0.5f, 1}, {0, -24}, {440, 32}, 22, kCoin);
    page.textSingleUse =
        Caption(panel, "TextSingleUse", {0.5f, 1}, {0, -222}, {440, 32}, 22, kCoin);
    const float rowY[] = {82, 164, 274, 356, 438, 520};
    for (int code = 0; code < 6; ++code) {
        engine::Button* button = nullptr;
        const RowLabels labels = Row(panel, kSingleCodes[code], rowY[code], &button);
        auto* buy = button->gameObject().AddComponent<game::ButtonBuyItem>();
        buy->codeItem = code;
        buy->price = kSinglePrices[code];
        buy->textCost = labels.cost, buy->textNote = labels.note, buy->textCoin = coins;
        button->onClick.push_back([buy] { buy->ButtonClick(); });
        auto* count = button->gameObject().AddComponent<game::BuyItemController>();
        count->codeItem = code;
        count->textTotal = labels.note;
        if (code < 2) {
            // Packs are priced by the store; their price box reads "BUY".
            page.textBuy.push_back(labels.cost);
            labels.name->text = code == 0 ? "x 5000" : "x 20";
        } else {
            page.textItemNames.push_back(labels.name);
            // The note shows the count (and refusals); no room for the
            // item's description in this row.
            page.textItemNotes.emplace_back();
            page.listSingleItems.push_back(count);
        }
    }
}

void BuildUpgradesPanel(game::PageShopItems& page, SceneObject* panel, engine::Label* coins) {
    page.textUpgradeB = Caption(panel, "TextUpgrade", {0.5f, 1}, {0, -24}, {440, 32}, 22, kCoin);
    for (int code = 0; code < 6; ++code) {
        engine::Button* button = nullptr;
        const RowLabels labels = Row(panel, kUpgradeCodes[code], 82 + 86.0f * code, &button);
        SceneObject* row = &button->gameObject();
        // The level bar under the name; the note takes its place on an error.
        SceneObject* track = ui::Element(row, "ProgressBox", {0, 1}, {160, -54}, {200, 10});
        ui::Picture(track, {0, 0, 0, 0.4f});
        engine::Image* bar =
            ui::Picture(ui::Element(track, "Fill", {0.5f, 0.5f}, {0, 0}, {200, 10}), kCoin);
        bar->fillMethod = engine::FillMethod::Horizontal;
        auto* controller = row->AddComponent<game::UpgradesController>();
        controller->codeItem = code;
        controller->progressBox = bar;
        controller->textCost = labels.cost;
        controller->textNote = labels.note;
        // The button sits two levels under the row's label, as the row's
        // refresh expects.
        SceneObject* holder = engine::World::CreateObject("AllElements", row);
        SceneObject* hit = engine::World::CreateObject("ButtonUpgradesItem", holder);
        auto* upgrade = hit->AddComponent<game::ButtonUpgradesItem>();
        upgrade->codeItem = code;
        upgrade->progressBox = track;
        upgrade->textCost = labels.cost, upgrade->textNote = labels.note, upgrade->textCoin = coins;
        button->onClick.push_back([upgrade] { upgrade->ButtonClick(); });
        page.textItemNames.push_back(labels.name);
        page.textItemNotes.push_back(labels.note);
    }
}

}  // namespace

game::PageShopItems* BuildShopPage(SceneObject* root, SceneObject* canvas) {
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    auto* page = camera->AddComponent<game::PageShopItems>();
    SceneObject* screen = ui::FullScreen(canvas, "ShopItems");
    ui::Picture(screen, {0.07f, 0.09f, 0.16f, 1});

    page->textCoin = ui::TotalBadge(screen, "Coins", {88, -36}, kCoin);
    page->textKey = ui::TotalBadge(screen, "Keys", {240, -36}, kKey);
    SceneObject* home = ui::Element(screen, "ButtonGoHomeClick", {1, 1}, {-44, -36}, {64, 44});
    Clickable(home, kTab)->onClick.push_back([page] { page->ButtonGoHomeClick(); });
    ui::Text(ui::FullScreen(home, "Label"), "<", 28, kWhite, game::Modules::indexLanguage);

    SceneObject* tabBuy =
        ui::Element(screen, "ButtonBuyItemClick", {0.5f, 1}, {-112, -100}, {216, 52});
    Clickable(tabBuy, kTab)->onClick.push_back([page] { page->ButtonBuyItemClick(); });
    page->textBuyItemA = Caption(tabBuy, "Label", {0.5f, 0.5f}, {0, 0}, {200, 44}, 20, kWhite,
                                 false, engine::TextAnchor::MiddleCenter);
    SceneObject* tabUp =
        ui::Element(screen, "ButtonUpgradesClick", {0.5f, 1}, {112, -100}, {216, 52});
    Clickable(tabUp, kTab)->onClick.push_back([page] { page->ButtonUpgradesClick(); });
    page->textUpgradeA = Caption(tabUp, "Label", {0.5f, 0.5f}, {0, 0}, {200, 44}, 20, kWhite, false,
                                 engine::TextAnchor::MiddleCenter);

    // The upgrades panel lies under the buy panel, which hides to show it.
    SceneObject* upgrades = ui::Element(screen, "PanelUpgrades", {0.5f, 1}, {0, -446}, {460, 600});
    ui::Picture(upgrades, kPanel);
    SceneObject* buy = ui::Element(screen, "PanelBuyItem", {0.5f, 1}, {0, -446}, {460, 600});
    ui::Picture(buy, kPanel);
    page->panelBuyItem = buy;
    page->panelUpgrades = upgrades;
    BuildBuyPanel(*page, buy, page->textCoin.Get());
    BuildUpgradesPanel(*page, upgrades, page->textCoin.Get());

    SceneObject* play = ui::Element(screen, "ButtonPlayClick", {0.5f, 0}, {0, 50}, {300, 64});
    Clickable(play, kBuy)->onClick.push_back([page] { page->ButtonPlayClick(); });
    page->textPlay = Caption(play, "Label", {0.5f, 0.5f}, {0, 0}, {280, 56}, 28, kWhite, false,
                             engine::TextAnchor::MiddleCenter);
    return page;
}

}  // namespace velmora::content
