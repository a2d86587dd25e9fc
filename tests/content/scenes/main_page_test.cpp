// The main page as authored: the in-run buy buttons stand in their stack,
// the one left slides down when the other closes, and a locked head start
// still shows its item.
#include "content/scenes/main_page.h"

#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/page_main_game.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::content {
namespace {

using game::Modules;

class MainPageStack : public game::testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        engine::PhysicsWorld2D::Instance().ResetSettings();
        engine::BuildScope scope;  // as a scene load: the page wakes once it is wired
        engine::SceneObject* main = engine::World::CreateObject("ContainMainGame");
        engine::SceneObject* camera = engine::World::CreateObject(
            "MainCamera", engine::World::CreateObject("CamContent", main));
        page = BuildMainPage(main, camera);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine::FrameLoop::RunFrame(1.0f / 60);
    }
    float Height(const char* name) const {
        engine::SceneObject* button = page->containButtonBuy->FindChild(name);
        return button ? button->transform().localPosition().y : -1000;
    }
    game::PageMainGame* page = nullptr;
};

TEST_F(MainPageStack, theScoreBoosterSlidesIntoThePlaceOfTheClosedHeadStart) {
    Run(0.1f);
    page->containUIPlay->SetActive(true);
    Modules::totalHeadStart = 1;
    Modules::totalScoreBooster = 2;
    page->CreateButtonItemBuys();
    Run(1);
    EXPECT_NEAR(Height("headStart"), 0, 2);
    EXPECT_NEAR(Height("scoreBooster"), 120, 2);

    page->containButtonBuy->FindChild("headStart")
        ->SendMessage("SetTrigger", std::string("TriClose"));
    Run(1.5f);
    EXPECT_FALSE(page->containButtonBuy->FindChild("headStart")->activeSelf());
    EXPECT_NEAR(Height("scoreBooster"), 0, 2);
}

// The element's rectangle on its canvas.
engine::UiRect CanvasRect(const engine::SceneObject& object) {
    const auto* rt = object.GetComponent<engine::RectTransform>();
    const engine::UiRect local = rt->rect();
    const glm::mat4 toCanvas = rt->ToCanvas();
    const glm::vec2 a = toCanvas * glm::vec4(local.min, 0, 1);
    const glm::vec2 b = toCanvas * glm::vec4(local.max, 0, 1);
    return {glm::min(a, b), glm::max(a, b)};
}

float OverlapArea(const engine::UiRect& a, const engine::UiRect& b) {
    const glm::vec2 size = glm::max(glm::min(a.max, b.max) - glm::max(a.min, b.min), glm::vec2(0));
    return size.x * size.y;
}

TEST_F(MainPageStack, aLockedHeadStartDimsButDrawsNothingOverItsItemsPicture) {
    Run(0.1f);
    page->containUIPlay->SetActive(true);
    Modules::totalHeadStart = 1;
    page->CreateButtonItemBuys();  // locked until the hero has room above
    Run(1);
    engine::SceneObject* button = page->containButtonBuy->FindChild("headStart");
    ASSERT_NE(button, nullptr);
    const engine::UiRect item = CanvasRect(*button->FindChild("Icon"));
    int drawn = 0;
    for (engine::Image* picture :
         button->FindChild("IconLock")->GetComponentsInChildren<engine::Image>()) {
        // A plain tint over the whole button is the dimming, not a picture.
        if (!picture->sprite || !picture->isActiveAndEnabled()) continue;
        ++drawn;
        EXPECT_LT(OverlapArea(CanvasRect(picture->gameObject()), item),
                  0.05f * OverlapArea(item, item))
            << picture->gameObject().name() << " covers the item's picture";
    }
    EXPECT_GT(drawn, 0) << "nothing shows the lock";
}

}  // namespace
}  // namespace velmora::content
