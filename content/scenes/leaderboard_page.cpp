/*
 * Builds the whole leaderboard page as one object tree and connects it to PageAchievement. The
 * component is created first, on the camera, because the builders read its colours, store their
 * labels and panels in it and bind the buttons to its methods. Each builder adds its part to the
 * same canvas: figures, tabs, boards, then the bottom buttons. The tree is hidden as the last
 * step. UseFriendsBoard stands apart: it gives the social component the templates for the friends'
 * list, sized to fit the area built here.
 */
#include "content/scenes/leaderboard_page.h"

#include <string>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/leaderboard_board_builder.h"
#include "content/scenes/social_boxes.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/effects/effect_up_score.h"
#include "game/flow/text_loading.h"
#include "game/online/page_achievement.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// The boards' panel: below the tabs, above the bottom buttons.
constexpr glm::vec2 kBoardOffset{0, -132};
// Less the title this leaves 292 units for rows of 52 with gaps of 4: five rows take 276, and more
// have to scroll. The friends' list also gives up the own row and keeps 236, enough for four.
constexpr glm::vec2 kBoardSize{440, 328};
constexpr float kBoardTitle = 36;  // the board's name above its rows
// A row of 52 plus 4 units of air, 2 above and 2 below.
constexpr float kOwnRow = 56;      // the player's own row heads the friends board
constexpr glm::vec4 kSky{0.16f, 0.32f, 0.56f, 1};
constexpr glm::vec4 kTab{0.16f, 0.24f, 0.45f, 1};
constexpr glm::vec4 kTabOn{0.20f, 0.50f, 0.90f, 1};

// A label that counts up to the figure it is given.
engine::Label* CountingLabel(SceneObject* parent, const std::string& name, glm::vec2 offset,
                             glm::vec2 size, float fontSize, glm::vec4 color) {
    SceneObject* object = ui::Element(parent, name, {0.5f, 0.5f}, offset, size);
    engine::Label* label = ui::Text(object, "0", fontSize, color, 0);
    // The effect is handed the label it drives; the page keeps only the label and sets the figure
    // through that.
    object->AddComponent<game::EffectUpScore>()->myText = label;
    return label;
}

// Needs the page component to exist already, as the offer button takes its first colours from the
// component's blink colours.
void BuildFigures(SceneObject* canvas, game::PageAchievement& page) {
    page.textKey = flow::Counter(canvas, "TotalKey", {0, 1}, {92, -34}, Icon::key, colors::kGold);
    page.textCoin =
        flow::Counter(canvas, "TotalCoin", {1, 1}, {-92, -34}, Icon::coin, colors::kGold);
    SceneObject* panel = flow::Panel(canvas, "PanelScore", {1, 1}, {-124, -146}, {232, 160});
    page.textScore =
        flow::Caption(panel, "TextScore", {0.5f, 1}, {0, -22}, {210, 32}, "", 22, colors::kGold);
    page.textHighScore =
        CountingLabel(panel, "TextHighScore", {0, 12}, {210, 52}, 44, colors::kWhite);
    auto* coin = ui::Picture(ui::Element(panel, "IconCoin", {0.5f, 0.5f}, {-70, -44}, {34, 34}),
                             colors::kGold);
    coin->sprite = flow::IconSprite(Icon::coin);
    coin->raycastTarget = false;
    page.textHighCoin =
        CountingLabel(panel, "TextHighCoin", {20, -44}, {140, 40}, 30, colors::kGold);
    // The click handler copies this pointer, so the page must live as long as the button; both
    // hang under the same root.
    game::PageAchievement* p = &page;
    flow::ButtonParts offer = flow::Button(
        canvas, "DoubleCoins", {1, 1}, {-124, -258}, {232, 52}, page.colorBlinkCoinA, Icon::coin,
        " ", [p] { p->DoubleCoins(); }, 20);
    offer.icon->color = colors::kGold;
    offer.caption->color = page.colorBlinkTextA;
    page.doubleCoin = offer.object->GetComponent<engine::Button>();
    page.textDoubleCoin = offer.caption;
}

// The table ties each tab's name, icon and caption field to the method its click calls. Its order
// is the order on the strip, and the first entry must stay the friends' tab, which starts out
// highlighted and visible.
void BuildTabs(SceneObject* canvas, game::PageAchievement& page) {
    game::PageAchievement* p = &page;
    const struct {
        const char* name;
        Icon icon;
        game::LabelRef* caption;
        void (game::PageAchievement::*click)();
    } tabs[] = {
        {"ButtonTopFacebookClick", Icon::person, &page.textTopFriendA,
         &game::PageAchievement::ButtonTopFacebookClick},
        {"ButtonTopCountryClick", Icon::flag, &page.textTopCountryA,
         &game::PageAchievement::ButtonTopCountryClick},
        {"ButtonTopWorldClick", Icon::globe, &page.textTopWorldA,
         &game::PageAchievement::ButtonTopWorldClick},
        {"ButtonTopMultiplayerClick", Icon::bolt, &page.textTopMultiplayerA,
         &game::PageAchievement::ButtonTopMultiplayerClick},
    };
    SceneObject* strip = ui::Element(canvas, "PanelTabs", {0.5f, 1}, {0, -322}, {440, 60});
    page.panelTabs = strip;
    // The page gets the same two colours the tabs are built with, so a later switch matches the
    // first look.
    page.colorTabOn = kTabOn;
    page.colorTabOff = kTab;
    for (int i = 0; i < 4; ++i) {
        const auto& tab = tabs[i];
        // Copied out of the table because the handler runs long after this local array is gone.
        auto click = tab.click;
        // Centres fall at -165, -55, 55 and 165; at 106 wide the tabs leave gaps of 4 and fit the
        // strip of 440.
        flow::ButtonParts parts = flow::Button(
            strip, tab.name, {0.5f, 0.5f}, {-165.0f + 110 * i, 0}, {106, 60},
            i == 0 ? kTabOn : kTab, Icon::none, " ", [p, click] { (p->*click)(); }, 13);
        // The icon above, the caption below: four tabs share one row.
        SceneObject* icon = ui::Element(parts.object, "Icon", {0.5f, 1}, {0, -18}, {26, 26});
        auto* image = ui::Picture(icon, colors::kGold);
        image->sprite = flow::IconSprite(tab.icon);
        // The icon lies over the button and must let the tap through to it.
        image->raycastTarget = false;
        auto* rt = parts.caption->gameObject().GetComponent<engine::RectTransform>();
        rt->sizeDelta = {100, 30};
        rt->SetAnchoredPosition({0, -14});
        *tab.caption = parts.caption;
    }
}

// The friends' tab: the player's own row, the friends board below it, and
// while not logged in the log-in panel over both.
void BuildFriendsArea(SceneObject* boards, game::PageAchievement& page) {
    SceneObject* area = ui::Element(boards, "ParentListFriend", {0.5f, 0.5f}, {0, 0}, kBoardSize);
    page.parentListFriend = area;
    page.textTopFriendB = ui::Text(
        ui::Element(area, "TextTopFriend", {0.5f, 1}, {0, -kBoardTitle / 2}, {440, kBoardTitle}),
        "", 22, colors::kGold, 0);
    // Centred at 36 + 28 = 64 below the top and 52 high, the row covers 38 to 90, and the list
    // starts at 92.
    SceneObject* own =
        ui::Element(area, "PanelMyInfo", {0.5f, 1}, {0, -kBoardTitle - kOwnRow / 2}, {440, 52});
    // The language is read now, so this row keeps the fonts of the language set when the page was
    // built.
    BuildBoardRow(*own, game::Modules::indexLanguage);
    page.fbRow = own;
    // Recolours the background that BuildBoardRow has just added, to set the player's row apart
    // from the others; it has to come after that call.
    own->GetComponent<engine::Image>()->color = {1, 0.93f, 0.62f, 1};
    // The names must match the children made by BuildBoardRow, since the result of the lookup is
    // used directly.
    auto label = [own](const char* name) {
        return own->FindChild(name)->GetComponent<engine::Label>();
    };
    page.fbIndex = label("Index");
    page.fbName = label("Name");
    page.textNoName = label("Name");  // the name shown until the network gives one
    page.fbScore = label("Score");
    page.fbAvatar = own->FindChild("Avatar")->GetComponent<engine::Image>();
    // Gives {0, -46, 0}, the same place BoardListTemplate computes for the headroom that
    // UseFriendsBoard passes. Change the two together, or the list no longer lines up under the
    // own row.
    page.pointListFriend = {0, -(kBoardTitle + kOwnRow) / 2, 0};

    SceneObject* login = flow::Panel(area, "PanelFBLogin", {0.5f, 0}, {0, 116}, {400, 206},
                                     colors::kDark, colors::kBlue);
    page.panelFBLogin = login;
    page.textNoteBonus = flow::Caption(login, "TextNoteBonus", {0.5f, 1}, {0, -48}, {370, 70}, "",
                                       22, colors::kGold, true);
    game::PageAchievement* p = &page;
    page.textLoginFB = flow::Button(
                           login, "ButtonLoginFacebook", {0.5f, 0}, {0, 56}, {360, 62},
                           colors::kBlue, Icon::person, " ", [p] { p->ButtonLoginFacebook(); }, 18)
                           .caption;
    // Made by hand, as this tab does not go through BuildLeaderboardBoard. It sits 40 below the
    // centre because the title and the own row take up the top.
    SceneObject* loading =
        ui::Element(area, "PanelLoadingFriend", {0.5f, 0.5f}, {0, -40}, {440, 80});
    SceneObject* text = ui::Element(loading, "TextLoading", {0.5f, 0.5f}, {0, 0}, {440, 80});
    page.textLoadingA = ui::Text(text, "", 24, colors::kWhite, 0);
    text->AddComponent<game::TextLoading>()->textLoading = page.textLoadingA;
    page.panelLoadingA = loading;
    loading->SetActive(false);
}

void BuildBoards(SceneObject* canvas, game::PageAchievement& page) {
    // The panel is larger than the boards by 10 units on the left and right and 8 above and below.
    SceneObject* boards = flow::Panel(canvas, "PanelBoards", {0.5f, 0.5f}, kBoardOffset,
                                      kBoardSize + glm::vec2(20, 16));
    BuildFriendsArea(boards, page);
    // The references let the loop write straight into the page's fields. Mind the letters of the
    // loading labels, which do not follow the order of the rows: country has C, world B,
    // multiplayer D.
    const struct {
        game::LeaderboardBoard& board;
        const char* name;
        game::LabelRef& title;
        game::LabelRef& loading;
    } others[] = {
        {page.country, "Country", page.textTopCountryB, page.textLoadingC},
        {page.world, "World", page.textTopWorldB, page.textLoadingB},
        {page.multiplayer, "Multiplayer", page.textTopMultiplayerB, page.textLoadingD},
    };
    for (const auto& o : others) {
        BoardArea area = BuildLeaderboardBoard(o.board, o.name, boards, kCurrentLanguage, {0, 0},
                                               kBoardSize, kBoardTitle);
        // Minus 18, the offset BoardListTemplate gives a list whose headroom is the title alone;
        // both come from kBoardTitle.
        o.board.pointList = {0, -kBoardTitle / 2, 0};
        o.title = area.title;
        o.loading = area.loading;
        // The friends' tab is the one shown first.
        o.board.parentList->SetActive(false);
    }
}

// The three buttons span -220 to -120, -110 to -10 and 0 to 220 around the centre, so widening one
// means moving its neighbours.
void BuildButtons(SceneObject* canvas, game::PageAchievement& page) {
    game::PageAchievement* p = &page;
    flow::Button(canvas, "ButtonGoHomeClick", {0.5f, 0}, {-170, 48}, {100, 68}, colors::kBlue,
                 Icon::home, "", [p] { p->ButtonGoHomeClick(); });
    flow::Button(canvas, "ButtonShopClick", {0.5f, 0}, {-60, 48}, {100, 68}, colors::kOrange,
                 Icon::cart, "", [p] { p->ButtonShopClick(); });
    page.textPlay = flow::Button(
                        canvas, "ButtonPlayClick", {0.5f, 0}, {110, 48}, {220, 68}, colors::kGreen,
                        Icon::play, " ", [p] { p->ButtonPlayClick(); }, 28)
                        .caption;
}

}  // namespace

// Only sets templates, so it does not need the page to be built. The headroom of 36 + 56 = 92
// keeps the list clear of the title and the own row.
void UseFriendsBoard(game::FacebookController& fb) {
    fb.panelListFriend = BoardListTemplate("Friend", kCurrentLanguage, kBoardTitle + kOwnRow);
    fb.friendRow = BoardRowTemplate(kCurrentLanguage);
}

SceneObject* BuildLeaderboardPage() {
    SceneObject* root = engine::World::CreateObject("ContainAchievement");
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    camera->transform().SetLocalPosition({0, 2.2f, -6});
    camera->transform().SetLocalEulerAngles({10, 0, 0});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClear::SolidColor;
    cam->backgroundColor = kSky;
    // Added before the canvas is filled, because each builder below takes the page by reference.
    auto* page = camera->AddComponent<game::PageAchievement>();
    // The character stands in the top left, beside the run's figures.
    page->pointShowHero = {-1.15f, 2.3f, 0};
    page->scaleShowHero = glm::vec3(0.55f);

    SceneObject* canvas = ui::Canvas("CanvasAchievement", 30);
    canvas->SetParent(root, false);
    BuildFigures(canvas, *page);
    BuildTabs(canvas, *page);
    BuildBoards(canvas, *page);
    BuildButtons(canvas, *page);
    page->messageLogin = BuildLoginBox(canvas);
    // Hides the camera and canvas with the root in one step. The children keep their own active
    // flags, so showing the root again brings up the friends' tab with the other three still
    // hidden.
    root->SetActive(false);
    return root;
}

}  // namespace velmora::content
