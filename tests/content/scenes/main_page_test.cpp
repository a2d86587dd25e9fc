// The main page as authored: the in-run buy buttons stand in their stack and
// the one left slides down when the other closes.
#include "content/scenes/main_page.h"

#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/physics2d/physics_world2d.h"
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

}  // namespace
}  // namespace velmora::content
