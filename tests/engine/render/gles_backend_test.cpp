// The OpenGL ES 3.0 side of the one shader source: the same backend on an
// ES context must compile, link and draw. The renderer itself runs on
// whatever the machine prefers (desktop GL here), so this builds its own.
#include <gtest/gtest.h>

#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_stats.h"
#include "engine/render/ui_draw_list.h"
#include "picture_helpers.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

TEST(GlesBackend, shadersCompileAndInterfaceTrianglesDrawOnOpenGlEs3) {
    std::string error;
    auto context = EglOffscreenContext::Create(error, true);
    if (!context) GTEST_SKIP() << error;
    ASSERT_TRUE(context->gles()) << "no OpenGL ES 3.0 context offered";
    {
        GlBackend backend(true, true);
        backend.SetScreenSize({64, 64});
        ASSERT_TRUE(backend.Initialise(error)) << error;
        backend.BindTarget(nullptr, {0, 0, 64, 64});
        backend.Clear(true, {0, 0, 1, 1}, true);
        UiDrawList list;
        list.vertices = {{{0, 0}, {0, 0}, {255, 0, 0, 255}},
                         {{32, 0}, {1, 0}, {255, 0, 0, 255}},
                         {{32, 32}, {1, 1}, {255, 0, 0, 255}},
                         {{0, 32}, {0, 1}, {255, 0, 0, 255}}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({nullptr, 0, 6});
        RenderStats stats;
        backend.DrawUi(list, {64, 64}, stats);
        PixelImage picture;
        backend.ReadPixels(nullptr, {0, 0, 64, 64}, picture);
        EXPECT_TRUE(test::IsRed(picture.At(8, 8)));
        EXPECT_TRUE(test::IsBlue(picture.At(56, 56)));
    }
    context.reset();
    // The renderer's own context is current again for the next picture test.
    ASSERT_TRUE(Renderer::InitOffscreen(32, 32)) << Renderer::LastError();
    Renderer::InitNull();
}

}  // namespace
}  // namespace velmora::engine
