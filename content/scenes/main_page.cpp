// The main page's camera object: the page component, its intro animation
// ("TriPlay" ends by starting the run, "TriReset" returns to the menu) and
// the pages and dialogs it opens.
#include "content/scenes/main_page.h"

#include "content/scenes/flow_pages.h"
#include "content/scenes/record_buttons.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "game/flow/page_main_game.h"

namespace velmora::content {

namespace {

// How long the tap-to-play flourish lasts before the intro starts.
constexpr float kPlayClipLength = 0.35f;

std::shared_ptr<const engine::AnimatorController> PageAnimation() {
    auto menu = std::make_shared<engine::AnimationClip>("PageMenu");
    auto play = std::make_shared<engine::AnimationClip>("PagePlay");
    play->SetLength(kPlayClipLength);
    play->AddEvent(kPlayClipLength, "StartMainGame");
    auto controller = std::make_shared<engine::AnimatorController>("PageMainGame");
    controller->AddState("Menu", menu, true);
    controller->AddState("Play", play);
    controller->AddAnyStateTransition("Play", "TriPlay");
    controller->AddAnyStateTransition("Menu", "TriReset");
    return controller;
}

}  // namespace

game::PageMainGame* BuildMainPage(engine::SceneObject* main, engine::SceneObject* camera) {
    auto* page = camera->AddComponent<game::PageMainGame>();
    page->containMainGame = main;
    page->parentCam = camera->parent();
    camera->AddComponent<engine::Animator>()->SetController(PageAnimation());
    BuildMainPageInterface(main, *page);
    BuildRecordButtons(main, page->containUIMenu.Get());
    BuildMainPageDialogs(main, *page);
    BuildRunEndPages(*page);
    return page;
}

}  // namespace velmora::content
