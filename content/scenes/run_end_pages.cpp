// The pages a run ends on: the new best, the run's result (until the
// leaderboard page exists), and the stand-ins of the character, shop and
// mystery-box pages. Each page root holds "MainCamera", whose page
// component the other pages start.
#include <string>

#include "content/scenes/character_page.h"
#include "content/scenes/flow_pages.h"
#include "content/scenes/flow_widgets.h"
#include "content/scenes/leaderboard_page.h"
#include "content/scenes/mystery_box_page.h"
#include "content/scenes/shop_page.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/effects/effect_up_score.h"
#include "game/flow/page_high_score.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// Makes the root, its camera and its canvas, and hands the last two back through the pointers,
// which must not be null. The root is switched off at the end, so whatever the caller adds stays
// hidden until the page is opened.
SceneObject* PageRoot(const std::string& name, SceneObject** camera, SceneObject** canvas,
                      glm::vec4 sky) {
    SceneObject* root = engine::World::CreateObject(name);
    *camera = engine::World::CreateObject("MainCamera", root);
    (*camera)->transform().SetLocalPosition({0, 2.2f, -6});
    (*camera)->transform().SetLocalEulerAngles({10, 0, 0});
    auto* cam = (*camera)->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClear::SolidColor;
    cam->backgroundColor = sky;
    *canvas = ui::Canvas("Canvas" + name, 30);
    (*canvas)->SetParent(root, false);
    // Backs the title, which HighScorePage puts at the same anchor and offset.
    ui::Picture(ui::Element(*canvas, "Banner", {0.5f, 1}, {0, -90}, {480, 120}), colors::kDark)
        ->raycastTarget = false;
    root->SetActive(false);
    return root;
}

SceneObject* HighScorePage() {
    SceneObject *camera = nullptr, *canvas = nullptr;
    SceneObject* root = PageRoot("ContainHighScore", &camera, &canvas, {0.26f, 0.16f, 0.42f, 1});
    auto* page = camera->AddComponent<game::PageHighScore>();
    // The two points differ in x alone, -3 against 0, and lie 8 in front of the camera at z -6, so
    // the way between them crosses the view.
    page->pointBeginHero = {-3, 0, 2};
    page->pointShowHero = {0, 0, 2};
    page->angleBeginHero = {0, 90, 0};
    page->textTitleHighScore = flow::Caption(canvas, "TextTitleHighScore", {0.5f, 1}, {0, -90},
                                             {440, 80}, "", 44, colors::kGold);
    // Star above the hero's head, the score below the feet.
    SceneObject* star = ui::Element(canvas, "IconStar", {0.5f, 0.77f}, {0, 0}, {96, 96});
    auto* starImage = ui::Picture(star, colors::kGold);
    starImage->sprite = flow::IconSprite(Icon::star);
    starImage->raycastTarget = false;
    SceneObject* score = ui::Element(canvas, "TextHighScore", {0.5f, 0.3f}, {0, 0}, {440, 90});
    page->textHighScore = ui::Text(score, "0", 64, colors::kWhite, 0);
    // The effect and the page share this one label.
    score->AddComponent<game::EffectUpScore>()->myText = page->textHighScore.Get();
    SceneObject* tap = ui::FullScreen(canvas, "TapToContinue");
    // Fully transparent, but it gives the button a surface to press across the whole screen. It is
    // added last so that it lies over the other parts.
    ui::Picture(tap, {0, 0, 0, 0});
    // The handler keeps a plain page pointer; page and button hang under the same root, so they
    // live and go together.
    tap->AddComponent<engine::Button>()->onClick.push_back([page] { page->TapToContinue(); });
    page->textTapToContinue = flow::Caption(tap, "TextTapToContinue", {0.5f, 0}, {0, 110},
                                            {440, 60}, "", 30, colors::kWhite);
    return root;
}

// A page of its own canvas above the main page's, hidden until opened.
template <typename Build>
SceneObject* OwnCanvasPage(const char* name, const char* canvasName, Build build) {
    // Build is anything callable with the root and the canvas; what it returns is dropped, as with
    // the page pointer from BuildShopPage. It runs while the root is still active, and the root is
    // hidden only afterwards.
    SceneObject* root = engine::World::CreateObject(name);
    SceneObject* canvas = engine::World::CreateObject(canvasName, root);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    build(root, canvas);
    root->SetActive(false);
    return root;
}

}  // namespace

// Stores each page's root in the main page. The leaderboard builder takes no root or canvas, so it
// does not go through OwnCanvasPage.
void BuildRunEndPages(game::PageMainGame& page) {
    page.containHighScore = HighScorePage();
    page.containAchievement = BuildLeaderboardPage();
    page.containHeroConstruct =
        OwnCanvasPage("ContainHeroConstruct", "CanvasHeroConstruct", BuildCharacterPage);
    page.containShopItem = OwnCanvasPage("ContainShopItem", "CanvasShopItems", BuildShopPage);
    page.containOpenBox = OwnCanvasPage("ContainOpenBox", "CanvasOpenBox", BuildMysteryBoxPage);
}

}  // namespace velmora::content
