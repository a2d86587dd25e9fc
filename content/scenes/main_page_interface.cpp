// The main page's menu (counters, tap to play, the page buttons) and the HUD
// of a run (score, coins, pause, rival, tutorial, buy buttons, banner).
#include <string>

#include "content/icons/power_up_icons.h"
#include "content/scenes/flow_pages.h"
#include "content/scenes/flow_widgets.h"
#include "content/scenes/goal_panels.h"
#include "content/scenes/ui_builder.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/touch_area.h"
#include "game/effects/fit_label_width.h"
#include "game/effects/gradient.h"
#include "game/flow/button_item_buy.h"
#include "game/flow/button_status.h"
#include "game/flow/deactive_message_box.h"
#include "game/flow/page_main_game.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// A menu button with its icon above its caption.
engine::Label* PageButton(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 offset, glm::vec4 color, Icon icon,
                          std::function<void()> onClick) {
    // The button gets an empty caption because its own layout is not used here; a separate label
    // is added below the icon instead.
    flow::ButtonParts parts =
        flow::Button(parent, name, anchor, offset, {108, 92}, color, icon, "", std::move(onClick));
    // The icon is looked up by its child name and shrunk and raised to make room for the caption.
    // If there is no such child, this step is skipped and the caption is still added.
    if (engine::SceneObject* iconObject = parts.object->FindChild("Icon")) {
        iconObject->GetComponent<engine::RectTransform>()->sizeDelta = {46, 46};
        iconObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 14});
    }
    // The label is 30 high and centred 22 above the lower edge, so it takes the strip from 7 to 37
    // of the button's 92. The caller receives it empty and keeps it to set the text.
    engine::Label* caption =
        flow::Caption(parts.object, "Text", {0.5f, 0}, {0, 22}, {104, 30}, "", 17);
    caption->gameObject().AddComponent<game::FitLabelWidth>();
    return caption;
}

// Builds the menu and fills the page's label fields on the way. The click handlers outlive this
// call, so they hold the page's pointer by value, and the page must live as long as its buttons.
void BuildMenu(SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* menu = ui::FullScreen(canvas, "ContainUIMenu");
    page.containUIMenu = menu;
    game::PageMainGame* p = &page;

    // The tap-to-play area sits under the buttons so they keep their presses.
    SceneObject* play = ui::Element(menu, "ButtonPlay", {0.5f, 0.5f}, {0, -20}, {480, 420});
    // A fully transparent picture gives the area something to be pressed on without drawing
    // anything. Without it the button would have no surface to catch a tap.
    ui::Picture(play, {0, 0, 0, 0});
    play->AddComponent<engine::Button>()->onClick.push_back([p] { p->ClickPlayGame(true); });
    // The band stands a quarter of the way up the 420 high area: the area's lower edge is at -230
    // from the menu's middle, so the band is centred at -125. Its picture ignores presses, so a
    // tap on it still reaches the play area.
    SceneObject* tapBack = ui::Element(play, "TapBack", {0.5f, 0.25f}, {0, 0}, {320, 64});
    ui::Picture(tapBack, colors::kDark)->raycastTarget = false;
    page.textTapToPlay = flow::Caption(tapBack, "TextTapToPlay", {0.5f, 0.5f}, {0, 0}, {310, 60},
                                       "", 34, colors::kGold);
    page.textTapToPlay->gameObject().AddComponent<game::FitLabelWidth>();  // one line in its band

    flow::Caption(menu, "TextGameName", {0.5f, 1}, {0, -130}, {440, 70}, "VELMORA", 52,
                  colors::kGold);

    // Makes a counter that is also a button. The label goes out through the reference into the
    // page's field, and the pill is returned so the page can keep that too.
    auto counter = [&](const char* name, glm::vec2 offset, Icon icon, glm::vec4 tint,
                       void (game::PageMainGame::*click)(), game::LabelRef& number) {
        engine::Label* label = flow::Counter(menu, name, {0, 1}, offset, icon, tint);
        // Relies on flow::Counter putting the number directly under its pill. With another level
        // between them, the press and the stored parent would land on the wrong object.
        SceneObject* pill = label->gameObject().parent();
        pill->GetComponent<engine::Image>()->raycastTarget = true;
        // The handler copies the pointers although the outer lambda captures by reference, because
        // it is called long after BuildMenu and its locals are gone.
        pill->AddComponent<engine::Button>()->onClick.push_back([p, click] { (p->*click)(); });
        number = label;
        return pill;
    };
    page.parentSkis = counter("ButtonSkisMenuClick", {88, -40}, Icon::board, colors::kOrange,
                              &game::PageMainGame::ButtonSkisMenuClick, page.textSkis);
    page.parentKey = counter("ButtonKeyMenuClick", {250, -40}, Icon::key, colors::kGold,
                             &game::PageMainGame::ButtonKeyMenuClick, page.textKey);
    flow::Button(menu, "ButtonSettingClick", {1, 1}, {-42, -40}, {60, 60}, colors::kBlue,
                 Icon::gear, "", [p] { p->ButtonSettingClick(); });

    // Missions and challenge on the left, the social buttons on the right.
    auto side = [&](const char* name, float y, Icon icon, glm::vec4 color,
                    void (game::PageMainGame::*click)(), game::LabelRef* caption) {
        // At 106 from the left edge and 196 wide, these buttons span 8 to 204. Rows at 110 and 46
        // are 64 apart, which leaves 8 between buttons 56 high.
        flow::ButtonParts parts = flow::Button(
            menu, name, {0, 0.5f}, {106, y}, {196, 56}, color, icon, " ",
            [p, click] { (p->*click)(); }, 16);
        // The caption target may be null for a button whose text needs no later change.
        if (caption) *caption = parts.caption;
    };
    side("ButtonMissionsClick", 110, Icon::star, colors::kOrange,
         &game::PageMainGame::ButtonMissionsClick, &page.textButMission);
    side("ButtonChallengeClick", 46, Icon::bolt, colors::kRed,
         &game::PageMainGame::ButtonChallengeClick, &page.textButChallenge);
    auto social = [&](const char* name, float y, Icon icon, void (game::PageMainGame::*click)()) {
        // These have an icon and no caption, so nothing of them is stored on the page. Their rows
        // match those of the left side, with a third at -18.
        flow::Button(menu, name, {1, 0.5f}, {-40, y}, {58, 58}, colors::kBlue, icon, "",
                     [p, click] { (p->*click)(); });
    };
    social("ButtonRateClick", 110, Icon::star, &game::PageMainGame::ButtonRateClick);
    social("ButtonShareFacebook", 46, Icon::globe, &game::PageMainGame::ButtonShareFacebook);
    social("ButtonInviteFacebook", -18, Icon::person, &game::PageMainGame::ButtonInviteFacebook);

    // The four page buttons stand 119 apart at 62, 181, 300 and 419. Being 108 wide, they leave 11
    // between them and cover 8 to 473 from the left edge.
    page.textButTopRun = PageButton(menu, "ButtonRankingClick", {0, 0}, {62, 62}, colors::kOrange,
                                    Icon::star, [p] { p->ButtonRankingClick(); });
    page.textButHero = PageButton(menu, "ButtonHeroClick", {0, 0}, {181, 62}, colors::kGreen,
                                  Icon::person, [p] { p->ButtonHeroClick(); });
    page.textButShop = PageButton(menu, "ButtonShopClick", {0, 0}, {300, 62}, colors::kBlue,
                                  Icon::cart, [p] { p->ButtonShopClick(); });
    page.textButOnline = PageButton(menu, "ButtonOnlineClick", {0, 0}, {419, 62}, colors::kRed,
                                    Icon::globe, [p] { p->ButtonOnlineClick(); });
}

// The height each buy button takes in its stack.
constexpr float kBuyButtonPitch = 120;

// Opens by growing in; closes by shrinking, pushing the others down and
// hiding at the end.
std::shared_ptr<const engine::AnimatorController> BuyButtonAnimation() {
    // Opening grows the button from 0.6 to full size in 0.2 seconds. Both states are entered by
    // trigger from any state, so a close can also cut an opening short.
    auto open = std::make_shared<engine::AnimationClip>("BuyOpen");
    open->AddScaleKey("", 0, glm::vec3(0.6f));
    open->AddScaleKey("", 0.2f, glm::vec3(1));
    auto close = std::make_shared<engine::AnimationClip>("BuyClose");
    close->AddScaleKey("", 0, glm::vec3(1));
    close->AddScaleKey("", 0.25f, glm::vec3(0));
    // The push comes at the start of the shrinking, so the other buttons are already moving while
    // this one vanishes.
    close->AddEvent(0.05f, "AddForeDown");
    // Timed with the last scale key: any earlier and the button would disappear before it has
    // shrunk to nothing. Both event names are plain text that the compiler does not check.
    close->AddEvent(0.25f, "DeactiveBox");
    auto controller = std::make_shared<engine::AnimatorController>("BuyButton");
    controller->AddState("Open", open);
    controller->AddState("Close", close);
    controller->AddAnyStateTransition("Open", "TriOpen");
    controller->AddAnyStateTransition("Close", "TriClose");
    return controller;
}

// Each use of the template runs this function on a new root. The root carries the press, the
// physics body and the animator, while the children are only pictures and text that let presses
// through or show state.
engine::ObjectTemplate BuyButtonTemplate() {
    return engine::ObjectTemplate("PanelShowBuyItems", [](SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->sizeDelta = {96, 104};
        ui::Picture(&root, colors::kPanelEdge);
        auto* buy = root.AddComponent<game::ButtonItemBuy>();
        root.AddComponent<engine::Button>()->onClick.push_back([buy] { buy->ClickButton(); });
        // The buttons stand in a stack that falls into the place one frees.
        auto* body = root.AddComponent<engine::Rigidbody2D>();
        // Without this, a button that lands off centre on another could tip over.
        body->SetFreezeRotation(true);
        // The collider is taller than the picture, 120 against 104, so stacked buttons rest with
        // 16 of free space between them.
        root.AddComponent<engine::BoxCollider2D>()->SetSize({96, kBuyButtonPitch});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetController(BuyButtonAnimation());
        root.AddComponent<game::DeactiveMessageBox>();
        // Six units smaller than the root each way, so the root's picture shows as an edge 3 units
        // wide. It ignores presses and leaves them to the button on the root.
        ui::Picture(ui::Element(&root, "Fill", {0.5f, 0.5f}, {0, 0}, {90, 98}), colors::kPanel)
            ->raycastTarget = false;
        auto* icon = ui::Picture(ui::Element(&root, "Icon", {0.5f, 0.5f}, {0, 10}, {64, 64}),
                                 colors::kWhite);
        icon->sprite = flow::IconSprite(Icon::bolt);
        icon->raycastTarget = false;
        SceneObject* number = ui::Element(&root, "Number", {0.5f, 0}, {0, 16}, {90, 28});
        ui::Text(number, "0", 22, colors::kGold, 0);
        // Shown while the head start waits for free space above the hero: the
        // button dims and a padlock badge sits in its corner, clear of the
        // item's picture so the player still sees what is locked.
        SceneObject* lock = ui::Element(&root, "IconLock", {0.5f, 0.5f}, {0, 0}, {96, 104});
        auto* shade = ui::Picture(lock, {0, 0, 0, 0.55f});
        shade->raycastTarget = false;
        // The lock has two switches: this image is disabled and the badge below is made inactive,
        // while the lock object itself stays active. Showing or hiding the lock means changing
        // both.
        shade->SetEnabled(false);
        // Centred 4 in from the top right corner and 34 wide, so it sticks out 13 past both edges.
        SceneObject* badge = ui::Element(lock, "Badge", {1, 1}, {-4, -4}, {34, 34});
        auto* disc = ui::Picture(badge, colors::kDark);
        disc->sprite = flow::IconSprite(Icon::disc);
        disc->raycastTarget = false;
        SceneObject* lockIconObject = ui::Element(badge, "Icon", {0.5f, 0.5f}, {0, 0}, {22, 22});
        auto* lockIcon = ui::Picture(lockIconObject, colors::kWhite);
        lockIcon->sprite = flow::IconSprite(Icon::padlock);
        lockIcon->raycastTarget = false;
        badge->SetActive(false);
    });
}

// The game places a left panel at x -490 and a right one at x 250 of the
// items' container; each template's pivot puts its panel `columnShift` from
// there, so the columns stand inside the screen: the left one over the buy
// buttons' place, the right one clear of the coins.
constexpr glm::vec2 kTimerPanelSize{170, 52};
// The left panel's centre comes to -490 + 345 = -145 and the right one's to 250 - 105 = 145. At
// 170 wide they span -230 to -60 and 60 to 230, mirrored about the container.
constexpr float kLeftColumnShift = 345, kRightColumnShift = -105;

// One builder serves both columns, which differ only in name and shift. The shift is captured by
// value because the template is used after this call has returned.
engine::ObjectTemplate TimerPanelTemplate(const char* name, float columnShift) {
    return engine::ObjectTemplate(name, [columnShift](SceneObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->sizeDelta = kTimerPanelSize;
        // The panel's centre lies (0.5 - pivot) * width from the point it is placed at. For a
        // shift of 345 the pivot is about -1.53, and 2.03 * 170 gives 345 back. A pivot outside 0
        // to 1 is intended, and scaling or turning the panel would happen around that far point.
        rect->pivot = {0.5f - columnShift / kTimerPanelSize.x, 0.5f};
        ui::Picture(&root, colors::kDark)->raycastTarget = false;
        ui::Picture(ui::Element(&root, "Icon", {0, 0.5f}, {28, 0}, {44, 44}), colors::kWhite)
            ->raycastTarget = false;
        // Same place and size as the bar over it, so it shows the part of the time that has run
        // out.
        SceneObject* back = ui::Element(&root, "RunTimeBack", {0.5f, 0.5f}, {24, 0}, {104, 14});
        ui::Picture(back, {0.2f, 0.2f, 0.25f, 1})->raycastTarget = false;
        auto* fill = ui::Picture(ui::Element(&root, "RunTime", {0.5f, 0.5f}, {24, 0}, {104, 14}),
                                 colors::kGreen);
        // The bar is cut off by its fill amount and not resized, so its place and size stay as set
        // here.
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->raycastTarget = false;
        ui::Text(ui::Element(&root, "Number", {1, 0.5f}, {-18, 14}, {36, 24}), "", 16,
                 colors::kWhite, 0);
    });
}

engine::ObjectTemplate AddPointTemplate() {
    return engine::ObjectTemplate("PanelEffectAddPoint", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->sizeDelta = {120, 40};
        ui::Text(ui::Element(&root, "TextXPoint", {0.5f, 0.5f}, {0, 0}, {120, 40}), "", 28,
                 colors::kGold, 0);
    });
}

// Returns the object it was given, so a panel can be made, hidden and stored in one expression.
// Children may still be added to it afterwards, as the rival and guide panels do.
SceneObject* Hidden(SceneObject* object) {
    object->SetActive(false);
    return object;
}

// Builds the run's elements back to front: what is created later lies over what came before and
// gets presses first. Most results go into the page's fields, and the panels that wait for an
// event start hidden.
void BuildHud(SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* hud = ui::FullScreen(canvas, "ContainUIPlay");
    page.containUIPlay = hud;
    game::PageMainGame* p = &page;

    // The gestures: under every other element of the HUD.
    SceneObject* touch = ui::FullScreen(hud, "TouchArea");
    page.touchArea = touch->AddComponent<engine::TouchArea>();

    flow::ButtonParts pause =
        flow::Button(hud, "ButtonPauseGameClick", {0, 1}, {42, -42}, {62, 62}, colors::kBlue,
                     Icon::pause, "", [p] { p->ButtonPauseGameClick(); });
    auto* status = pause.object->AddComponent<game::ButtonStatus>();
    status->myBackground = pause.background;
    status->myIcon = pause.icon;
    // The same colour the button is built with, so its enabled look matches its first look. Change
    // both together.
    status->enableColorBackground = colors::kBlue;
    page.buttonPause = pause.object;

    SceneObject* score = flow::Panel(hud, "PanelScore", {1, 1}, {-112, -34}, {210, 54},
                                     colors::kDark, colors::kDark);
    // Aligned to the right, so a growing score extends to the left and its last digit keeps its
    // place.
    page.textScorePlay =
        ui::Text(ui::Element(score, "TextScorePlay", {0.5f, 0.5f}, {-6, 0}, {190, 50}), "0", 34,
                 colors::kWhite, 0, false, engine::TextAnchor::MiddleRight);
    SceneObject* xPoint = ui::Element(hud, "BadgeXPoint", {1, 1}, {-250, -34}, {56, 44});
    ui::Picture(xPoint, colors::kOrange)->raycastTarget = false;
    page.textXPointPlay =
        ui::Text(ui::Element(xPoint, "TextXPointPlay", {0.5f, 0.5f}, {0, 0}, {54, 40}), "x1", 24,
                 colors::kWhite, 0);
    page.textCoinPlay =
        flow::Counter(hud, "CounterCoins", {1, 1}, {-82, -92}, Icon::coin, colors::kGold);
    page.textTotalSkis =
        flow::Counter(hud, "CounterSkis", {0, 0}, {84, 36}, Icon::board, colors::kOrange);
    page.textTotalKeys =
        flow::Counter(hud, "CounterKeys", {0, 0}, {84, 88}, Icon::key, colors::kGold);
    // This HUD builds no label for it, so code that uses the field has to allow for null.
    page.textHighScore = nullptr;

    // The rival to beat.
    SceneObject* rival = Hidden(flow::Panel(hud, "PanelHighScoreNow", {0.5f, 1}, {0, -150},
                                            {230, 56}, colors::kDark, colors::kGold));
    page.panelHighScoreNow = rival;
    ui::Picture(ui::Element(rival, "Avatar", {0, 0.5f}, {30, 0}, {46, 46}), colors::kWhite)
        ->raycastTarget = false;
    ui::Text(ui::Element(rival, "TextHighScore", {0.5f, 0.5f}, {22, 0}, {170, 48}), "", 20,
             colors::kWhite, 0);
    page.panelViewEnemy =
        Hidden(flow::Panel(hud, "PanelViewEnemy", {1, 0.5f}, {-80, 150}, {140, 200}));

    // The container has no size, so a child's anchor makes no difference and its position is
    // measured from this one point. The timer panels' columns count on that.
    SceneObject* items = ui::Element(hud, "ContainMesItems", {0.5f, 0.3f}, {0, 0}, {0, 0});
    page.containMesItems = items;
    // The buy buttons stand in the timer panels' left column, which the
    // panels leave to them while the player owns any.
    page.containButtonBuy = ui::Element(hud, "ContainButtonBuy", {0, 0}, {64, 200}, {0, 0});
    // The stack's floor, in the buttons' own units: the first stands at 0.
    SceneObject* floor = engine::World::CreateObject("FloorButtonBuy", hud);
    // The floor's centre is at -65 and it is 10 high, so its top is at -60. That is the lower edge
    // of a 120 high collider centred at 0, and the next buttons come to rest at 120 and 240.
    floor->transform().SetLocalPosition({0, -kBuyButtonPitch / 2 - 5, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    page.containEffectAddPoint =
        ui::Element(hud, "ContainEffectAddPoint", {0.5f, 0.6f}, {0, 0}, {0, 0});
    page.panelShowBuyItems = BuyButtonTemplate();
    // The buy buttons' pictures, unless the resource list brought its own.
    if (!game::Modules::iconHeadStart)
        game::Modules::iconHeadStart = icons::PowerUpSprite(icons::PowerUp::headStart);
    // These are shared module fields, so a picture that is already set is left alone. The
    // fallbacks must come before the guide panel below, which reads the head start's picture.
    if (!game::Modules::iconScoreBooster)
        game::Modules::iconScoreBooster = icons::PowerUpSprite(icons::PowerUp::scoreBooster);
    page.panelShowEatItemsLeft = TimerPanelTemplate("PanelShowEatItemsLeft", kLeftColumnShift);
    page.panelShowEatItemsRight = TimerPanelTemplate("PanelShowEatItemsRight", kRightColumnShift);
    page.panelEffectAddPoint = AddPointTemplate();

    // Room for two lines of the longest tip (the hoverbike's) in every language.
    SceneObject* guide = Hidden(flow::Panel(hud, "PanelGameGuide", {0.5f, 0.62f}, {0, 0},
                                            {440, 156}, colors::kDark, colors::kGold));
    page.panelGameGuide = guide;
    // The text spans -22 to 74 and the arrow below it -70 to -22, so they meet without overlapping
    // inside a panel that reaches 78 each way.
    ui::Text(ui::Element(guide, "TextGuide", {0.5f, 0.5f}, {0, 26}, {420, 96}), "", 28,
             colors::kGold, 0);
    auto* arrow = ui::Picture(ui::Element(guide, "ArrowGuide", {0.5f, 0.5f}, {0, -46}, {48, 48}),
                              colors::kWhite);
    arrow->sprite = flow::IconSprite(Icon::arrow);
    arrow->raycastTarget = false;
    // The head start's picture, on the side of its button.
    auto* buyHint = ui::Picture(ui::Element(guide, "IconItemBuy", {0, 0.5f}, {40, -46}, {48, 48}),
                                colors::kWhite);
    buyHint->sprite = game::Modules::iconHeadStart;
    buyHint->raycastTarget = false;

    const GoalPanels goals = BuildGoalPanels(hud);
    page.panelMissions = goals.missions;
    page.panelChallenge = goals.challenge;
    page.panelBonus = goals.bonus;

    // The big banner: a backing stripe, then the two gradient lines.
    SceneObject* banner =
        Hidden(ui::Element(hud, "PanelTextEffectBonus", {0.5f, 0.7f}, {0, 0}, {480, 150}));
    page.panelTextEffectBonus = banner;
    ui::Picture(ui::Element(banner, "Back", {0.5f, 0.5f}, {0, 0}, {480, 140}), {0, 0, 0, 0.45f})
        ->raycastTarget = false;
    // The lines sit in a container of their own, apart from the backing stripe, so the stripe is
    // not among its children.
    SceneObject* lines = ui::Element(banner, "Texts", {0.5f, 0.5f}, {0, 0}, {480, 150});
    for (int i = 0; i < 2; ++i) {
        // Both lines are 64 high. The top one at 30 spans -2 to 62 and the lower one at -34 spans
        // -66 to -2, so they touch but do not overlap.
        SceneObject* line = ui::Element(lines, i == 0 ? "TextTop" : "TextDown", {0.5f, 0.5f},
                                        {0, i == 0 ? 30 : -34}, {460, 64});
        ui::Text(line, "", i == 0 ? 54 : 40, colors::kWhite, 0);
        auto* gradient = line->AddComponent<game::Gradient>();
        // Given in bytes from 0 to 255, unlike the 0 to 1 colours passed to the pictures.
        gradient->EndColor = {255, 255, 255, 255};
    }
    SceneObject* crack = ui::FullScreen(hud, "PanelCrackGlass");
    // Covers the whole screen above the controls made so far, so it must ignore presses or it
    // would block them while shown.
    ui::Picture(crack, {1, 1, 1, 0.15f})->raycastTarget = false;
    page.panelCrackGlass = Hidden(crack);
    // This and the three panels after it are bare elements with no picture or text, made so that
    // the page has an object in each field.
    page.panelBGEffectBonus = Hidden(ui::FullScreen(hud, "PanelBGEffectBonus"));
    page.panelTextEffectWinLose =
        Hidden(ui::Element(hud, "PanelTextEffectWinLose", {0.5f, 0.7f}, {0, 0}, {480, 150}));
    page.parentResultOnline =
        Hidden(ui::Element(hud, "ParentResultOnline", {0.5f, 0.5f}, {0, 0}, {0, 0}));
    page.panelFakeCity = Hidden(ui::Element(hud, "PanelFakeCity", {0.5f, 0.5f}, {0, 0}, {0, 0}));
}

}  // namespace

// Fills containUIMenu and containUIPlay on the page, so it has to run before BuildRecordButtons,
// which is handed the menu container.
void BuildMainPageInterface(SceneObject* main, game::PageMainGame& page) {
    SceneObject* canvas = ui::Canvas("CanvasMainGame", 10);
    canvas->SetParent(main, false);
    // The HUD comes first, so the menu lies over it if both are active at once.
    BuildHud(canvas, page);
    BuildMenu(canvas, page);
    // Both show from the page's first frame on (its reset picks the menu).
    page.containUIMenu->SetActive(false);
    page.containUIPlay->SetActive(false);
}

}  // namespace velmora::content
