// The windowed path: an SDL window with its own GL context. Without a
// display SDL uses its offscreen video driver, which still gives a real GL
// context (EGL on llvmpipe), so the window's framebuffer path is exercised.
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "picture_helpers.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

// One window for the whole process, kept to the end as the app keeps its
// own: closing SDL's video unloads the GL driver under the leak checker's feet.
Window* SharedWindow(std::string& error) {
    static Window* window = [&] {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return Window::Create(Window::kDefaultWidth, Window::kDefaultHeight, "Velmora test", &error)
            .release();
    }();
    return window;
}

class WindowTest : public test::RenderTest {};

TEST_F(WindowTest, rendersThroughItsOwnContextAndReadsTheFrameBack) {
    std::string error;
    Window* window = SharedWindow(error);
    if (!window) GTEST_SKIP() << "no window possible here: " << error;
    EXPECT_FALSE(window->videoDriver().empty());
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(480, 800));
    EXPECT_FALSE(window->IsMinimised());
    window->PollEvents();
    ASSERT_TRUE(Renderer::InitWindowed(*window)) << Renderer::LastError();
    EXPECT_EQ(Renderer::ScreenWidth(), 480);

    SceneObject* cameraObject = World::CreateObject("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    camera->rect = {0.0f, 0.5f, 1.0f, 0.5f};  // the upper half only
    Renderer::RenderFrame();
    PixelImage frame = Renderer::CaptureScreen();
    window->SwapBuffers();
    ASSERT_EQ(frame.width, 480);
    ASSERT_EQ(frame.height, 800);
    EXPECT_TRUE(test::IsGreen(frame.At(240, 100)));
    EXPECT_TRUE(test::Near(frame.At(240, 700), {0, 0, 0, 255}));
    Renderer::Shutdown();
}

}  // namespace
}  // namespace velmora::engine
