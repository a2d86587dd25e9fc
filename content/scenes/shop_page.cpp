/*
 * Lays out the shop as two stacked panels, one for goods and one for upgrades, sharing a top bar
 * and a play button. Both panels fill a scrolled list from a table through the same Row helper,
 * then attach the components that handle a purchase and show its state. The position of a good in
 * its table is the item code those components get. Labels are collected on the page component,
 * from where their texts can be set, and the coin counter is made before the panels because each
 * price button takes it.
 */
#include "content/scenes/shop_page.h"

#include <string>
#include <vector>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/goods_pictures.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/progression/button_buy_item.h"
#include "game/progression/button_down_item.h"
#include "game/progression/button_upgrades_item.h"
#include "game/progression/buy_item_controller.h"
#include "game/progression/page_shop_items.h"
#include "game/progression/upgrades_controller.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

constexpr glm::vec4 kRow{0.16f, 0.22f, 0.40f, 1};
constexpr glm::vec4 kHeading{1, 0.86f, 0.25f, 1};
constexpr glm::vec4 kSoft{0.78f, 0.84f, 0.95f, 1};
constexpr glm::vec4 kTabOff{0.10f, 0.14f, 0.26f, 0.95f};
// The list's view is 16 wider than this, 8 on either side of a row.
constexpr float kListWidth = 444;
// Closed and open height of a row. The description lies between 84 and 144 below the row's top, so
// 80 cuts it off and 150 shows it whole.
constexpr float kRowShort = 80, kRowTall = 150;

// A row of the shop: its name (scripts press its price button by it), its
// picture and, for single-use items, its price in coins.
struct Goods {
    const char* code;
    Good picture;
    int price;
};

// The order is part of the meaning: the index becomes codeItem, and BuildBuyPanel takes 0 and 1
// for packs and the rest for coin goods. The zero price of the packs is not passed on; they get
// -1.
constexpr Goods kSingleGoods[] = {
    {"coinPack", Good::coins, 0},
    {"keyPack", Good::keys, 0},
    {"hoverboard", Good::hoverboards, 2000},
    {"mysteryBox", Good::mysteryBox, 1500},
    {"headStart", Good::headStart, 2000},
    {"scoreBooster", Good::scoreBooster, 3000},
};

// Again the index is codeItem. The price field is not read for upgrades; their cost label goes to
// the components instead.
constexpr Goods kUpgrades[] = {
    {"upgradeJetpack", Good::jetpack, 0},     {"upgradeSneaker", Good::sneaker, 0},
    {"upgradeMagnet", Good::magnet, 0},       {"upgradeMultiplier", Good::multiplier, 0},
    {"upgradeHoverbike", Good::hoverbike, 0}, {"upgradeHoverboard", Good::hoverboards, 0},
};

engine::Label* Text(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 offset, glm::vec2 size, float fontSize, glm::vec4 color,
                    bool body = false, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return ui::Text(ui::Element(parent, name, anchor, offset, size), "", fontSize, color,
                    game::Modules::indexLanguage, body, align);
}

// A scrolled list filling `panel`; returns the content rows go under.
SceneObject* List(SceneObject* panel, engine::ScrollRect** scrollOut) {
    SceneObject* view = ui::Element(panel, "List", {0.5f, 0.5f}, {0, 0}, {kListWidth + 16, 540});
    view->AddComponent<engine::RectMask>();
    SceneObject* content = engine::World::CreateObject("Content", view);
    auto* rect = content->AddComponent<engine::RectTransform>();
    // Held by its top left corner, so the content extends downwards as rows are added or opened.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {kListWidth + 16, 540};
    rect->SetAnchoredPosition({0, 0});  // anchors changed: place the corner again
    auto* layout = content->AddComponent<engine::LayoutGroup>();
    layout->spacing = 8;
    layout->padding = {8, 8, 6, 12};
    layout->fitContent = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rect;
    *scrollOut = scroll;
    return content;
}

engine::Label* Heading(SceneObject* list, const std::string& name) {
    SceneObject* line = ui::Element(list, name, {0.5f, 1}, {0, 0}, {kListWidth, 34});
    return ui::Text(line, "", 22, kHeading, game::Modules::indexLanguage, false,
                    engine::TextAnchor::MiddleLeft);
}

// Plain pointers into the objects Row has just made, for the caller to wire up; the struct owns
// nothing.
struct RowParts {
    SceneObject* row;
    SceneObject* all;     // the row's parts, laid out side by side
    SceneObject* handle;  // opens the row; holds its chevron
    SceneObject* buy;     // the price button, named by the good
    engine::Label* name;
    engine::Label* note;
    engine::Label* detail;
    engine::Label* cost;
};

// A row: the good's picture, name and note over the handle that opens the
// row to its description, and the price button at its right.
RowParts Row(SceneObject* list, engine::ScrollRect* scroll, const Goods& good, bool coinPrice,
             bool expandable) {
    RowParts parts;
    parts.row = ui::Element(list, good.code + std::string("Row"), {0.5f, 1}, {0, 0},
                            {kListWidth, kRowShort});
    ui::Picture(parts.row, kRow);
    parts.row->AddComponent<engine::RectMask>();  // the description shows as the row grows
    parts.row->AddComponent<engine::LayoutElement>()->preferredHeight = kRowShort;
    // As tall as an open row and hung with its centre at -75, so its top meets the row's top and
    // the parts stay put as the row grows below them.
    SceneObject* all = ui::Element(parts.row, "AllElements", {0.5f, 1}, {0, -kRowTall / 2},
                                   {kListWidth, kRowTall});
    SceneObject* handle =
        ui::Element(all, "ButDown", {0, 1}, {160, -kRowShort / 2}, {320, kRowShort});
    parts.all = all, parts.handle = handle;
    // An invisible surface for the press. Rows that do not open leave it off, so it does not catch
    // presses meant for what lies behind.
    ui::Picture(handle, {0, 0, 0, 0})->raycastTarget = expandable;
    if (expandable) {
        auto* down = handle->AddComponent<game::ButtonDownItem>();
        down->listItems = list;
        down->myScrollrect = scroll;
        down->objParent = list;
        down->minHeightItem = kRowShort;
        down->maxHeightItem = kRowTall;
        auto* chevron =
            ui::Picture(ui::Element(handle, "Chevron", {1, 0.5f}, {-14, 0}, {18, 18}), kSoft);
        chevron->sprite = flow::IconSprite(Icon::arrow);
        chevron->gameObject().transform().SetLocalEulerAngles({0, 0, 90});
        chevron->raycastTarget = false;
    }
    auto* picture =
        ui::Picture(ui::Element(all, "Icon", {0, 1}, {42, -40}, {54, 54}), colors::kWhite);
    picture->sprite = GoodPicture(good.picture);
    picture->raycastTarget = false;
    parts.name = Text(all, "Name", {0, 1}, {196, -24}, {220, 30}, 19, colors::kWhite);
    parts.note = Text(all, "Note", {0, 1}, {196, -54}, {220, 26}, 15, kSoft, true);
    parts.detail = Text(all, "Detail", {0.5f, 1}, {0, -114}, {kListWidth - 30, 60}, 15, kSoft, true,
                        engine::TextAnchor::UpperLeft);
    // The handler is empty because the component it must call does not exist yet; both panel
    // builders replace it after adding theirs.
    flow::ButtonParts price = flow::Button(
        all, good.code, {1, 1}, {-66, -40}, {116, 54}, colors::kGreen,
        coinPrice ? Icon::coin : Icon::none, coinPrice ? "0" : "", [] {}, 19);
    if (price.icon) price.icon->color = colors::kGold;
    parts.buy = price.object;
    parts.cost = price.caption;
    return parts;
}

void BuildBuyPanel(game::PageShopItems& page, SceneObject* panel, engine::Label* coins) {
    engine::ScrollRect* scroll = nullptr;
    SceneObject* list = List(panel, &scroll);
    page.listMirrored.push_back(list);
    // The bound must match the six entries of kSingleGoods.
    for (int code = 0; code < 6; ++code) {
        // Headings are rows of the same list, so each one has to be created just before the good
        // it stands above: at 0, 1 and 2.
        if (code == 0) page.textBuyCoins = Heading(list, "TextBuyCoins");
        if (code == 1) page.textBuyKeys = Heading(list, "TextBuyKeys");
        if (code == 2) page.textSingleUse = Heading(list, "TextSingleUse");
        // Packs, 0 and 1, get neither a coin icon nor a handle that opens; for the hoverboard at 2
        // and the goods after it both are true.
        const RowParts row = Row(list, scroll, kSingleGoods[code], code >= 2, code >= 2);
        page.listMirrored.push_back(row.all);
        page.listMirrored.push_back(row.handle);
        auto* buy = row.buy->AddComponent<game::ButtonBuyItem>();
        buy->codeItem = code;
        // Packs carry -1, not a coin amount; code 2, for one, gets 2000.
        buy->price = code < 2 ? -1 : kSingleGoods[code].price;
        buy->textNote = row.note, buy->textCoin = coins;
        if (code >= 2) buy->textCost = row.cost;
        // Replaces Row's empty handler, leaving exactly this one.
        row.buy->GetComponent<engine::Button>()->onClick.assign(1, [buy] { buy->ButtonClick(); });
        auto* count = row.row->AddComponent<game::BuyItemController>();
        count->codeItem = code;
        count->textTotal = row.note;
        if (code < 2) {
            // Packs are priced by the store: their button reads "BUY".
            page.textBuy.push_back(row.cost);
            row.name->text = code == 0 ? "x 5000" : "x 20";
        } else {
            // These lists are filled by both panels. The buy panel comes first, so, starting from
            // empty lists, entries 0 to 3 are the single-use goods 2 to 5 and entries 4 to 9 are
            // the upgrades.
            page.textItemNames.push_back(row.name);
            page.textItemNotes.push_back(row.detail);
            page.listSingleItems.push_back(count);
        }
    }
}

// Works like BuildBuyPanel, with every row priced in coins and able to open. Each row gets two
// components that share the cost and note labels: one on the row and one on its price button.
void BuildUpgradesPanel(game::PageShopItems& page, SceneObject* panel, engine::Label* coins) {
    engine::ScrollRect* scroll = nullptr;
    SceneObject* list = List(panel, &scroll);
    page.listMirrored.push_back(list);
    for (int code = 0; code < 6; ++code) {
        const RowParts row = Row(list, scroll, kUpgrades[code], true, true);
        page.listMirrored.push_back(row.all);
        page.listMirrored.push_back(row.handle);
        // The level bar under the name; the note takes its place on an error.
        SceneObject* all = row.buy->parent();
        SceneObject* track = ui::Element(all, "ProgressBox", {0, 1}, {196, -56}, {220, 10});
        ui::Picture(track, {0, 0, 0, 0.4f});
        page.listMirrored.push_back(track);
        engine::Image* bar = ui::Picture(ui::FullScreen(track, "Fill"), colors::kGold);
        // The picture keeps the track's full size; the level shows by how much of it is filled
        // from the side.
        bar->fillMethod = engine::FillMethod::Horizontal;
        bar->raycastTarget = false;
        // The row's label sits two levels above its button, as the refresh expects.
        auto* controller = row.row->AddComponent<game::UpgradesController>();
        controller->codeItem = code;
        controller->progressBox = bar;
        controller->textCost = row.cost;
        controller->textNote = row.note;
        auto* upgrade = row.buy->AddComponent<game::ButtonUpgradesItem>();
        upgrade->codeItem = code;
        // Unlike the controller's progressBox, which is the gold fill, this one is the whole track
        // object.
        upgrade->progressBox = track;
        upgrade->textCost = row.cost, upgrade->textNote = row.note, upgrade->textCoin = coins;
        row.buy->GetComponent<engine::Button>()->onClick.assign(
            1, [upgrade] { upgrade->ButtonClick(); });
        page.textItemNames.push_back(row.name);
        page.textItemNotes.push_back(row.detail);
    }
}

}  // namespace

// Gets its root and canvas from OwnCanvasPage, and leaves showing and hiding to the caller. The
// page component sits on MainCamera, which gets no Camera here.
game::PageShopItems* BuildShopPage(SceneObject* root, SceneObject* canvas) {
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    auto* page = camera->AddComponent<game::PageShopItems>();
    SceneObject* screen = ui::FullScreen(canvas, "ShopItems");
    ui::Picture(screen, {0.07f, 0.09f, 0.18f, 1});

    // The upgrades panel lies under the buy panel, which hides to show it;
    // each panel has both tabs, its own lit.
    SceneObject* upgrades = ui::FullScreen(screen, "PanelUpgrades");
    SceneObject* buy = ui::FullScreen(screen, "PanelBuyItem");
    // Opaque and in the screen's colour, so the upgrades panel does not show through.
    ui::Picture(buy, {0.07f, 0.09f, 0.18f, 1})->raycastTarget = false;
    page->panelBuyItem = buy;
    page->panelUpgrades = upgrades;
    SceneObject* top = ui::Element(screen, "TopBar", {0.5f, 1}, {0, -36}, {480, 72});
    ui::Picture(top, colors::kDark)->raycastTarget = false;
    // Has to exist before the loop below, which passes this label to the buttons of both panels.
    page->textCoin = flow::Counter(top, "Coins", {0, 0.5f}, {80, 0}, Icon::coin, colors::kGold);
    page->textKey =
        flow::Counter(top, "Keys", {0, 0.5f}, {234, 0}, Icon::key, {0.35f, 0.80f, 1.0f, 1});
    flow::Button(top, "ButtonGoHomeClick", {1, 0.5f}, {-40, 0}, {60, 52}, colors::kBlue, Icon::home,
                 "", [page] { page->ButtonGoHomeClick(); });
    // The best score leads on to the leaderboards.
    flow::ButtonParts best = flow::Button(
        top, "ButtonRankClick", {1, 0.5f}, {-122, 0}, {96, 52}, colors::kDark, Icon::star, "0",
        [page] { page->ButtonRankClick(); }, 18);
    best.icon->color = colors::kGold;
    page->textHighScore = best.caption;
    // The buy panel must come first, as the order of the collected item names depends on it.
    for (SceneObject* panel : {buy, upgrades}) {
        const bool buying = panel == buy;
        engine::Label* tabBuy = flow::Button(
                                    panel, "ButtonBuyItemClick", {0.5f, 1}, {-114, -112}, {220, 52},
                                    buying ? colors::kBlue : kTabOff, Icon::cart, " ",
                                    [page] { page->ButtonBuyItemClick(); }, 19)
                                    .caption;
        engine::Label* tabUp = flow::Button(
                                   panel, "ButtonUpgradesClick", {0.5f, 1}, {114, -112}, {220, 52},
                                   buying ? kTabOff : colors::kBlue, Icon::bolt, " ",
                                   [page] { page->ButtonUpgradesClick(); }, 19)
                                   .caption;
        SceneObject* body = flow::Panel(panel, "Body", {0.5f, 0.5f}, {0, -18}, {468, 556},
                                        {0.10f, 0.13f, 0.26f, 1});
        page->listMirrored.push_back(panel);
        if (buying) {
            // The A labels are the tabs on the buy panel, the B labels those on the upgrades
            // panel.
            page->textBuyItemA = tabBuy, page->textUpgradeA = tabUp;
            BuildBuyPanel(*page, body, page->textCoin.Get());
        } else {
            page->textBuyItemB = tabBuy, page->textUpgradeB = tabUp;
            BuildUpgradesPanel(*page, body, page->textCoin.Get());
        }
    }

    // Belongs to the screen and not to a panel, so it stays whichever tab is open.
    page->textPlay = flow::Button(
                         screen, "ButtonPlayClick", {0.5f, 0}, {0, 36}, {300, 58}, colors::kOrange,
                         Icon::play, " ", [page] { page->ButtonPlayClick(); }, 26)
                         .caption;
    return page;
}

}  // namespace velmora::content
