#pragma once
// A phone-shaped page (480 x 800, the interface's reference size, so canvas
// units are screen pixels) rendered through the off-screen GL renderer.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/ui_builder.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/core/engine_reset_fixture.h"
#include "tests/pictures/ink.h"

namespace velmora::pictures {

inline constexpr int kWidth = 480;
inline constexpr int kHeight = 800;
inline constexpr glm::vec4 kPageColor{0.08f, 0.09f, 0.13f, 1.0f};

class PageFixture : public engine::testing::EngineResetTest {
  protected:
    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kWidth, kHeight))
            << engine::Renderer::LastError();
        engine::Canvas::SetScreenSize({kWidth, kHeight});
        engine::UiSystem::Install();
        canvas = content::ui::Canvas("Page");
        content::ui::Picture(content::ui::FullScreen(canvas, "Background"), kPageColor);
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        engine::Renderer::InitNull();
        ForgetAtlasGpuCopy();
    }
    // The shared glyph atlas lives until exit, after the renderer's release
    // queue is gone; once the GL renderer is shut down its copy of the atlas
    // is forgotten so the atlas has nothing to hand to that queue (the next
    // test uploads it again).
    static void ForgetAtlasGpuCopy() {
        engine::Texture& atlas = *engine::GlyphAtlas::Shared().texture();
        atlas.gpuHandle = 0;
        atlas.gpuVersion = 0;
    }

    // An element whose top-left corner sits at screen pixel (x, y).
    engine::SceneObject* Place(engine::SceneObject* parent, const std::string& name, PixelRect r) {
        engine::SceneObject* o = engine::World::CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->sizeDelta = {r.z, r.w};
        rt->SetAnchoredPosition({r.x, -r.y});
        return o;
    }

    // Runs a frame (components update, the canvas is laid out and drawn)
    // and renders it.
    engine::PixelImage RenderPage(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
        engine::Renderer::SubmitUi(canvas->GetComponent<engine::Canvas>()->drawList());
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureScreen();
    }

    engine::SceneObject* canvas = nullptr;
};

}  // namespace velmora::pictures
