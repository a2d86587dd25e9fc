#pragma once
// The game's main page as a scene load builds it (the menu, the HUD and
// every dialog of the main page), drawn through the off-screen renderer with
// all its canvases.
#include <vector>

#include "content/scenes/main_page.h"
#include "engine/core/time.h"
#include "game/flow/page_main_game.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {

class MainPagePictures : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        canvas->SetActive(false);
        {
            engine::BuildScope scope;  // as a scene load: the page wakes once it is wired
            main = engine::World::CreateObject("ContainMainGame");
            engine::SceneObject* camera = engine::World::CreateObject(
                "MainCamera", engine::World::CreateObject("CamContent", main));
            page = content::BuildMainPage(main, camera);
        }
        engine::FrameLoop::RunFrame(1.0f / 60);  // the page's first frame shows the menu
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        game::Modules::ResetAllFields();
        PageFixture::TearDown();
    }

    engine::PixelImage Render() {
        engine::FrameLoop::RunFrame(1.0f / 60);
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::Active(canvases);
        for (engine::Canvas* c : canvases) engine::Renderer::SubmitUi(c->drawList());
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureScreen();
    }

    engine::SceneObject* main = nullptr;
    game::PageMainGame* page = nullptr;
};

}  // namespace velmora::pictures
