/*
 * Builds the screen on which the player opens mystery boxes and returns the PageOpenMysteryBox
 * component that drives it. The component sits on a camera object under the scene root, while
 * everything visible goes under the given canvas; the builder joins the two by filling the
 * component's public fields. The box, its aura, the burst and the prizes are stored as templates,
 * to be built when they are needed. Order of creation matters on the screen, as later elements are
 * drawn over earlier ones.
 */
#include "content/scenes/mystery_box_page.h"

#include <string>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/goods_pictures.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/item_bonus_information.h"
#include "game/progression/page_open_mystery_box.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1};

// The prize per kind (coins, keys, hoverboards, head starts, score
// boosters), its picture and the range paid; coins are rounded to whole
// hundreds.
struct PrizeLook {
    const char* name;
    Good good;
    glm::vec2 range;
};
// The position in this table is the kind: Prize(kind) indexes it and writes the same number into
// codeItem and indexInfo. Reordering rows therefore changes what each number pays, and a new row
// also needs the loop in BuildMysteryBoxPage to run further.
constexpr PrizeLook kPrizes[] = {
    {"PrizeCoins", Good::coins, {300, 1500}},
    {"PrizeKeys", Good::keys, {1, 3}},
    {"PrizeHoverboards", Good::hoverboards, {1, 3}},
    {"PrizeHeadStarts", Good::headStart, {1, 2}},
    {"PrizeScoreBoosters", Good::scoreBooster, {1, 2}},
};

// kind must be 0 to 4, as the table is read without a bounds check. The row is captured by value
// because the lambda runs later, after this function has returned. Kind 1, for example, builds an
// object named PrizeKeys with the keys picture and the range {1, 3}.
engine::ObjectTemplate Prize(int kind) {
    const PrizeLook look = kPrizes[kind];
    return engine::ObjectTemplate(look.name, [kind, look](SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->sizeDelta = {150, 150};
        ui::Picture(&root, kWhite)->sprite = GoodPicture(look.good);
        auto* info = root.AddComponent<game::ItemBonusInformation>();
        info->codeItem = kind;
        info->indexInfo = kind;
        info->valueItem = look.range;
    });
}

// A picture element of the page (the box, its glow, the burst); a positive
// lifetime removes it after that many seconds.
engine::ObjectTemplate Picture(const char* name, glm::vec2 size, glm::vec4 color,
                               engine::SpritePtr (*picture)(), float lifetime) {
    return engine::ObjectTemplate(name, [size, color, picture, lifetime](SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        engine::Image* image = ui::Picture(&root, color);
        // The sprite is fetched through a function pointer when the template is built, not while
        // the page is being assembled.
        image->sprite = picture();
        // These pictures lie over the tap area, so they must let the tap through to it.
        image->raycastTarget = false;
        if (lifetime > 0) engine::World::Destroy(&root, lifetime);
    });
}

engine::SpritePtr BoxPicture() { return GoodPicture(Good::mysteryBox); }
engine::SpritePtr StarPicture() { return flow::IconSprite(flow::Icon::star); }

}  // namespace

game::PageOpenMysteryBox* BuildMysteryBoxPage(SceneObject* root, SceneObject* canvas) {
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    auto* page = camera->AddComponent<game::PageOpenMysteryBox>();
    SceneObject* screen = ui::FullScreen(canvas, "OpenMysteryBox");
    ui::Picture(screen, {0.10f, 0.06f, 0.18f, 1});
    SceneObject* top = ui::Element(screen, "TopBar", {0.5f, 1}, {0, -36}, {480, 72});
    ui::Picture(top, flow::colors::kDark)->raycastTarget = false;
    page->textCoin = flow::Counter(top, "Coins", {0, 0.5f}, {84, 0}, flow::Icon::coin, kGold);
    page->textKey =
        flow::Counter(top, "Keys", {0, 0.5f}, {240, 0}, flow::Icon::key, {0.35f, 0.80f, 1.0f, 1});
    // This counter is made with no stock icon and takes the box picture instead, on the next
    // lines. The Icon child may be absent, but "Boxes" is used unchecked, so the name here and in
    // the lookup must stay the same.
    page->textBox = flow::Counter(top, "Boxes", {0, 0.5f}, {396, 0}, flow::Icon::none, kWhite);
    if (SceneObject* icon = top->FindChild("Boxes")->FindChild("Icon"))
        icon->GetComponent<engine::Image>()->sprite = BoxPicture();
    // A soft light behind the stage.
    engine::Image* light =
        ui::Picture(ui::Element(screen, "Light", {0.5f, 0.5f}, {0, 60}, {420, 420}),
                    {0.55f, 0.35f, 0.95f, 0.25f});
    light->sprite = flow::IconSprite(flow::Icon::disc);
    light->raycastTarget = false;

    // The tap area lies under everything else, so the whole screen opens.
    SceneObject* tap = ui::FullScreen(screen, "TapScene");
    // Alpha 0 draws nothing visible yet still gives the button an area to hit.
    ui::Picture(tap, {0, 0, 0, 0});
    tap->AddComponent<engine::Button>()->onClick.push_back([page] { page->TapScene(); });

    // The stage, the light behind it and the prize container share the offset {0, 60}, so the box
    // and its prize appear at the same point. Move all three together.
    SceneObject* stage = ui::Element(screen, "BoxStage", {0.5f, 0.5f}, {0, 60}, {300, 300});
    page->containBox = stage;
    page->mysteryBox = Picture("MysteryBox", {180, 180}, kWhite, &BoxPicture, 0);
    page->effectAura = Picture("Aura", {300, 300}, {1.0f, 0.86f, 0.32f, 0.75f}, &StarPicture, 0);
    // Each burst removes itself after 0.3 seconds, while the box and the aura pass 0 and stay
    // until other code removes them.
    page->effectExplosion =
        Picture("Burst", {360, 360}, {1.0f, 0.95f, 0.60f, 0.9f}, &StarPicture, 0.3f);
    page->containItemBonus =
        ui::Element(screen, "ContainItemBonus", {0.5f, 0.5f}, {0, 60}, {150, 150});
    // Appended in kind order, so listItemBonus[kind] is the template for that kind.
    for (int kind = 0; kind < 5; ++kind) page->listItemBonus.push_back(Prize(kind));

    const int language = game::Modules::indexLanguage;
    page->textTitleItem =
        ui::Text(ui::Element(screen, "TextTitleItem", {0.5f, 0.5f}, {0, -150}, {440, 50}), "", 32,
                 kGold, language);
    page->textNoteItem =
        ui::Text(ui::Element(screen, "TextNoteItem", {0.5f, 0.5f}, {0, -200}, {420, 60}), "", 18,
                 kWhite, language, true);
    page->textStatus = ui::Text(ui::Element(screen, "TextStatus", {0.5f, 0}, {0, 90}, {440, 50}),
                                "", 28, kWhite, language);
    return page;
}

}  // namespace velmora::content
