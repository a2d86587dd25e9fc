#include "content/scenes/mystery_box_page.h"

#include <string>

#include "content/scenes/total_badge.h"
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

// The prize look per kind (coins, keys, hoverboards, head starts, score
// boosters) and the ranges paid; coins are rounded to whole hundreds.
struct PrizeLook {
    const char* name;
    glm::vec4 color;
    glm::vec2 range;
};
constexpr PrizeLook kPrizes[] = {
    {"PrizeCoins", {1.0f, 0.80f, 0.15f, 1}, {300, 1500}},
    {"PrizeKeys", {0.35f, 0.80f, 1.0f, 1}, {1, 3}},
    {"PrizeHoverboards", {0.95f, 0.35f, 0.55f, 1}, {1, 3}},
    {"PrizeHeadStarts", {0.45f, 0.90f, 0.40f, 1}, {1, 2}},
    {"PrizeScoreBoosters", {0.70f, 0.45f, 1.0f, 1}, {1, 2}},
};

engine::ObjectTemplate Prize(int kind) {
    const PrizeLook look = kPrizes[kind];
    return engine::ObjectTemplate(look.name, [kind, look](SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->sizeDelta = {150, 150};
        ui::Picture(&root, look.color);
        auto* info = root.AddComponent<game::ItemBonusInformation>();
        info->codeItem = kind;
        info->indexInfo = kind;
        info->valueItem = look.range;
    });
}

engine::ObjectTemplate Square(const char* name, glm::vec2 size, glm::vec4 color, float lifetime) {
    return engine::ObjectTemplate(name, [size, color, lifetime](SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        ui::Picture(&root, color);
        if (lifetime > 0) engine::World::Destroy(&root, lifetime);
    });
}

}  // namespace

game::PageOpenMysteryBox* BuildMysteryBoxPage(SceneObject* root, SceneObject* canvas) {
    SceneObject* camera = engine::World::CreateObject("MainCamera", root);
    auto* page = camera->AddComponent<game::PageOpenMysteryBox>();
    SceneObject* screen = ui::FullScreen(canvas, "OpenMysteryBox");
    ui::Picture(screen, {0.10f, 0.06f, 0.18f, 1});
    page->textCoin = ui::TotalBadge(screen, "Coins", {84, -36}, kGold);
    page->textKey = ui::TotalBadge(screen, "Keys", {236, -36}, {0.35f, 0.80f, 1.0f, 1});
    page->textBox = ui::TotalBadge(screen, "Boxes", {388, -36}, {0.85f, 0.45f, 1.0f, 1});

    // The tap area lies under everything else, so the whole screen opens.
    SceneObject* tap = ui::FullScreen(screen, "TapScene");
    ui::Picture(tap, {0, 0, 0, 0});
    tap->AddComponent<engine::Button>()->onClick.push_back([page] { page->TapScene(); });

    SceneObject* stage = ui::Element(screen, "BoxStage", {0.5f, 0.5f}, {0, 60}, {300, 300});
    page->containBox = stage;
    page->mysteryBox = Square("MysteryBox", {170, 170}, {0.62f, 0.30f, 0.90f, 1}, 0);
    page->effectAura = Square("Aura", {250, 250}, {1.0f, 0.85f, 0.30f, 0.25f}, 0);
    page->effectExplosion = Square("Burst", {300, 300}, {1.0f, 0.95f, 0.60f, 0.8f}, 0.3f);
    page->containItemBonus =
        ui::Element(screen, "ContainItemBonus", {0.5f, 0.5f}, {0, 60}, {150, 150});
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
