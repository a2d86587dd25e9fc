/*
 * Builds the page where characters and hoverboards are looked at and bought. The camera and its
 * page component come first, because the button handlers capture the page pointer; the stage,
 * entry templates and scroll offsets are then stored in the page. Next come the shared top bar and
 * two panels made by the same helpers, whose labels, images and list contents are handed to the
 * page as plain pointers. The scene objects own those widgets, so the pointers hold only while the
 * objects live. One panel is active at a time, and the finished page component is returned.
 */
#include "content/scenes/character_page.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/characters/character_catalogue.h"
#include "content/scenes/flow_widgets.h"
#include "content/scenes/hoverboard_template.h"
#include "content/scenes/ui_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/effects/effect_up_score.h"
#include "game/progression/change_image_click.h"
#include "game/progression/model_thumbnail.h"
#include "game/progression/page_construct_hero.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// The stage stands far above the track, so the page's camera sees only it.
constexpr glm::vec3 kStage{0, 2000, 0};
constexpr glm::vec4 kSky{0.16f, 0.22f, 0.40f, 1};
constexpr glm::vec4 kEntry{0.14f, 0.20f, 0.38f, 1};
// Both entry colours are given to ChangeImageClick; the plain one is also the entry's starting
// colour.
constexpr glm::vec4 kEntryFront{0.98f, 0.72f, 0.18f, 1};
constexpr glm::vec4 kTabOff{0.10f, 0.14f, 0.26f, 0.95f};

// List geometry, in reference units.
constexpr float kListWidth = 460;
// Entry size, gap and padding feed both the layout group and ScrollOffsets. Change them here and
// not in one of those places, or the offsets stop matching where the entries stand.
constexpr float kEntrySize = 96;
constexpr float kEntryGap = 10;
constexpr float kListPadding = 8;

// The horizontal offset that centres entry i in the list view, within the
// list's ends.
std::vector<float> ScrollOffsets(size_t count) {
    // One step is 106 units, an entry and its gap. The last entry has no gap after it, so one gap
    // is taken off the total: 10 entries make 16 + 1060 - 10 = 1066.
    const float step = kEntrySize + kEntryGap;
    const float content = 2 * kListPadding + count * step - kEntryGap;
    // A list narrower than the view has nowhere to scroll, so its limit is 0 and its offsets are
    // all zero. This also keeps the clamp's upper bound from falling below its lower one.
    const float furthest = std::max(0.0f, content - kListWidth);
    std::vector<float> offsets;
    for (size_t i = 0; i < count; ++i) {
        // With 10 entries the limit is 606. Entry 0 has its centre at 56 and clamps to 0; entry 5
        // at 586 gives -356; entry 9 at 1010 would need 780 and stops at -606. Offsets are
        // negative because the content moves left to bring later entries into view.
        const float centre = kListPadding + i * step + kEntrySize / 2;
        offsets.push_back(-std::clamp(centre - kListWidth / 2, 0.0f, furthest));
    }
    return offsets;
}

// A list entry: its button focuses the item through `operation`; it holds
// the live thumbnail of the model and, over it, the sale badge ("Sale").
engine::ObjectTemplate EntryTemplate(const char* name, const char* operation, glm::vec3 cameraPoint,
                                     glm::vec3 cameraAngles) {
    // The lambda runs when an entry is made, after this function has returned, so it captures by
    // value. The operation is captured as a bare pointer and must outlive the template; the
    // callers pass string literals.
    return engine::ObjectTemplate(name, [=](SceneObject& entry) {
        entry.AddComponent<engine::RectTransform>()->sizeDelta = {kEntrySize, kEntrySize};
        ui::Picture(&entry, kEntry);
        // The entry holds no page pointer. It passes the operation's name to this component,
        // unlike the page's other buttons, which call the page directly.
        auto* click = entry.AddComponent<game::ChangeImageClick>();
        click->colorOriginButton = kEntry;
        click->colorFontButton = kEntryFront;
        // The handler keeps its own string. The component it also captures sits on the same object
        // as the button.
        const std::string call = operation;
        entry.AddComponent<engine::Button>()->onClick.push_back(
            [click, call] { click->ButtonClick(call); });
        SceneObject* picture = ui::Element(&entry, "Thumbnail", {0.5f, 0.5f}, {0, 0},
                                           {kEntrySize - 8, kEntrySize - 8});
        // The picture covers nearly the whole entry, so it must not take the pointer, or clicks
        // would miss the button beneath. The badge below is set the same way.
        ui::Picture(picture, colors::kWhite)->raycastTarget = false;
        auto* thumbnail = picture->AddComponent<game::ModelThumbnail>();
        thumbnail->cameraPoint = cameraPoint;
        thumbnail->cameraAngles = cameraAngles;
        // The badge is drawn over the model.
        SceneObject* sale = ui::Element(&entry, "Sale", {1, 1}, {-16, -16}, {38, 38});
        // The badge starts with zero alpha, so an entry shows none until its colour is changed.
        ui::Picture(sale, {1, 1, 1, 0})->raycastTarget = false;
    });
}

// The captions of one panel's two tabs, returned so that the page can set their text later.
struct Tabs {
    engine::Label* characters;
    engine::Label* hoverboards;
};

// Both tabs on each panel; the panel's own tab is lit.
Tabs PanelTabs(SceneObject* panel, game::PageConstructHero* page, bool heroes) {
    // The flag only chooses which tab is lit. Both buttons work on both panels, so pressing the
    // lit one calls the page again with the same argument.
    const glm::vec4 lit = colors::kBlue;
    Tabs tabs;
    tabs.characters =
        flow::Button(
            panel, "ButtonBuyHeroClick", {0.5f, 1}, {-114, -112}, {220, 52}, heroes ? lit : kTabOff,
            Icon::person, " ", [page] { page->ButtonBuyHeroClick(true); }, 19)
            .caption;
    tabs.hoverboards =
        flow::Button(
            panel, "ButtonBuySkisClick", {0.5f, 1}, {114, -112}, {220, 52}, heroes ? kTabOff : lit,
            Icon::board, " ", [page] { page->ButtonBuySkisClick(true); }, 19)
            .caption;
    return tabs;
}

// What the page needs from one panel after it is built. These are borrowed pointers into the
// scene; coin is null when the price button came without an icon.
struct PanelParts {
    engine::Label* note;
    engine::Label* price;
    SceneObject* coin;
    engine::Image* sale;
    SceneObject* content;
};

// Builds what the two panels have in common: the description card, the sale badge, the price
// button and an empty scrolled list. The buy handler is moved into the button, and the list's
// entries are left to whoever fills the returned content.
PanelParts PanelBody(SceneObject* panel, const char* priceOperation, std::function<void()> buy,
                     const char* listName) {
    PanelParts parts;
    SceneObject* info =
        flow::Panel(panel, "Description", {0, 1}, {110, -290}, {196, 226}, colors::kDark);
    parts.note = flow::Caption(info, "TextNote", {0.5f, 0.5f}, {0, 0}, {180, 212}, "", 15,
                               colors::kWhite, true);
    // The badge sits on the description card's corner: it belongs to the item.
    SceneObject* badge = ui::Element(panel, "IconSale", {0, 1}, {196, -188}, {64, 64});
    // Transparent at the start, like the badges in the list.
    parts.sale = ui::Picture(badge, {1, 1, 1, 0});
    parts.sale->raycastTarget = false;

    flow::ButtonParts price = flow::Button(panel, priceOperation, {0.5f, 0}, {0, 236}, {280, 60},
                                           colors::kGreen, Icon::coin, " ", std::move(buy), 24);
    parts.price = price.caption;
    parts.coin = price.icon ? &price.icon->gameObject() : nullptr;
    if (price.icon) price.icon->color = colors::kGold;

    SceneObject* view = ui::Element(panel, listName, {0.5f, 0}, {0, 136}, {kListWidth, 112});
    ui::Picture(view, colors::kDark);
    // Entries wider than the view in total run past its edge, and the mask cuts them off there.
    view->AddComponent<engine::RectMask>();
    SceneObject* content = engine::World::CreateObject("Content", view);
    auto* rect = content->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the top left, the content grows to the right as entries are added
    // while its left edge stays put. The offsets from ScrollOffsets count from that edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {kListWidth, 112};
    rect->SetAnchoredPosition({0, 0});  // anchors changed: place the corner again
    auto* layout = content->AddComponent<engine::LayoutGroup>();
    layout->axis = engine::LayoutGroup::Axis::Horizontal;
    layout->spacing = kEntryGap;
    // Padding of 8 above and below an entry of 96 fills the view's height of 112 exactly.
    layout->padding = {kListPadding, kListPadding, 8, 8};
    // The width set above is only a start: the layout fits the content to its entries, which gives
    // the scroll its range.
    layout->fitContent = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rect;
    scroll->horizontal = true;
    scroll->vertical = false;
    parts.content = content;
    return parts;
}

// The stage: a lit disc the previews stand on, on the previews' layer.
void BuildStage(SceneObject* root) {
    SceneObject* disc = engine::World::CreateObject("Pedestal", root);
    disc->transform().SetLocalPosition(kStage + glm::vec3(0, -0.12f, 0));
    // Static, so one material is made on the first build and shared by both cylinders and by later
    // builds.
    static const engine::MaterialPtr lit = engine::Material::Lit();
    disc->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Cylinder(1.1f, 0.24f, 40, {70, 110, 190, 255}), lit);
    SceneObject* rim = engine::World::CreateObject("PedestalRim", root);
    rim->transform().SetLocalPosition(kStage + glm::vec3(0, -0.02f, 0));
    rim->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Cylinder(0.92f, 0.06f, 40, {250, 205, 60, 255}), lit);
    // The page's camera draws this layer alone, so the disc and rim would vanish from the page if
    // they were left on another one. The name must match the one registered for the camera's mask.
    const int layer = engine::Layers::Register("KVT-Hero");
    disc->SetLayerRecursively(layer);
    rim->SetLayerRecursively(layer);
}

}  // namespace

game::PageConstructHero* BuildCharacterPage(SceneObject* root, SceneObject* canvas) {
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    // Looking slightly down at the stage from its left, so the figure stands
    // right of the description card.
    camera->transform().SetLocalPosition(kStage + glm::vec3(-0.73f, 1.5f, -10));
    // From 1.5 up and 10 back, a tilt of 4.6 degrees drops the view by about 0.8 over that
    // distance, so the middle of the picture falls about 0.7 above the stage.
    camera->transform().SetLocalEulerAngles({4.6f, 0, 0});
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClear::SolidColor;
    view->backgroundColor = kSky;
    view->fieldOfView = 40;
    view->cullingMask = engine::Layers::Bit(engine::Layers::Register("KVT-Hero"));
    camera->AddComponent<engine::AudioSource>();
    auto* page = camera->AddComponent<game::PageConstructHero>();
    BuildStage(root);
    page->pointShowHero = kStage;
    // The board is previewed a little to the right of the stage's centre and raised by 0.3, at
    // 0.85 of its size.
    page->pointShowSkis = kStage + glm::vec3(0.15f, 0.3f, 0);
    page->scaleShowHero = glm::vec3(1);
    page->scaleShowSkis = glm::vec3(0.85f);
    page->pointShowThumHero = page->pointShowThumSkis = glm::vec3(0);
    page->scaleShowThumHero = glm::vec3(1);
    page->scaleShowThumSkis = glm::vec3(1.3f);
    // The figure's thumbnail is taken from higher up and farther back, tilted 4 degrees down; the
    // board's is taken level and from closer.
    page->itemTempHero =
        EntryTemplate("EntryHero", "ButtonHeroClick", {0, 1.45f, -4.6f}, {4, 0, 0});
    page->itemTempSkis = EntryTemplate("EntrySkis", "ButtonSkisClick", {0, 0.1f, -3.2f}, {0, 0, 0});
    // One offset per catalogue item, indexed by position, so the lists must be filled in catalogue
    // order for an offset to centre its own entry.
    page->valueScrollHero = ScrollOffsets(CharacterCatalogue().size());
    page->valueScrollSkis = ScrollOffsets(HoverboardCatalogue().size());

    // The stage shows through the interface's open middle.
    SceneObject* screen = ui::FullScreen(canvas, "ConstructHero");
    SceneObject* top = ui::Element(screen, "TopBar", {0.5f, 1}, {0, -36}, {480, 72});
    ui::Picture(top, colors::kDark)->raycastTarget = false;
    page->textCoin = flow::Counter(screen, "Coins", {0, 1}, {80, -36}, Icon::coin, colors::kGold);
    page->textKey =
        flow::Counter(screen, "Keys", {0, 1}, {234, -36}, Icon::key, {0.35f, 0.80f, 1.0f, 1});
    flow::Button(screen, "ButtonGoHomeClick", {1, 1}, {-40, -36}, {60, 52}, colors::kBlue,
                 Icon::home, "", [page] { page->ButtonGoHomeClick(); });
    // The best score leads on to the leaderboards.
    flow::ButtonParts best = flow::Button(
        screen, "ButtonRankClick", {1, 1}, {-122, -36}, {96, 52}, colors::kDark, Icon::star, "0",
        [page] { page->ButtonRankClick(); }, 18);
    best.icon->color = colors::kGold;
    page->textHighScore = best.caption;
    // The effect sits on the score label's own object and is given that same label to work on.
    best.caption->gameObject().AddComponent<game::EffectUpScore>()->myText = best.caption;

    // Both panels fill the same area under the screen, while the totals, home, score and play
    // buttons belong to the screen itself and so stay when the panels change over.
    SceneObject* heroes = ui::FullScreen(screen, "PanelBuyHero");
    SceneObject* boards = ui::FullScreen(screen, "PanelBuySkis");
    page->panelBuyHero = heroes;
    page->panelBuySkis = boards;
    // Each panel has its own pair of tabs, so the page keeps two sets of captions, A and B, and a
    // change of text has to reach both.
    const Tabs heroTabs = PanelTabs(heroes, page, true);
    page->textCharactersA = heroTabs.characters;
    page->textHoverboardA = heroTabs.hoverboards;
    const Tabs boardTabs = PanelTabs(boards, page, false);
    page->textCharactersB = boardTabs.characters;
    page->textHoverboardB = boardTabs.hoverboards;

    const PanelParts hero = PanelBody(
        heroes, "ButtonCoinHeroClick", [page] { page->ButtonCoinHeroClick(); }, "ListHero");
    page->textNoteHero = hero.note;
    page->textValueHero = hero.price;
    page->iconCoinHero = hero.coin;
    page->iconHeroSale = hero.sale;
    page->contentHero = hero.content;
    const PanelParts board = PanelBody(
        boards, "ButtonCoinSkisClick", [page] { page->ButtonCoinSkisClick(); }, "ListSkis");
    page->textNoteSkis = board.note;
    page->textValueSkis = board.price;
    page->iconCoinSkis = board.coin;
    page->iconSkisSale = board.sale;
    page->contentSkis = board.content;
    // The panels overlap, so one has to start hidden. The character panel is left active and is
    // the one seen first.
    boards->SetActive(false);

    page->textPlay = flow::Button(
                         screen, "ButtonPlayClick", {0.5f, 0}, {0, 34}, {300, 56}, colors::kOrange,
                         Icon::play, " ", [page] { page->ButtonPlayClick(); }, 26)
                         .caption;
    return page;
}

}  // namespace velmora::content
