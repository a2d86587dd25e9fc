#pragma once
// The renderer's entry points for the app.
//
//   Renderer::InitWindowed(window)    draw into an SDL window's GL context
//   Renderer::InitOffscreen(w, h)     no window, no display: EGL surfaceless,
//                                     the "screen" is a w x h framebuffer
//                                     (headless screenshots, picture tests)
//   Renderer::InitNull(w, h)          no GPU calls at all (plain headless runs)
//
// Each frame, RenderSystem (registered with FrameLoop) calls RenderFrame at
// the end of the frame: every active camera in ascending depth draws into
// the screen or its target texture (sky, opaque batches, transparent
// batches), then the interface lists submitted for it; lists submitted
// without a camera are drawn last, over the whole screen. Read the frame with
// CaptureScreen after FrameLoop::RunFrame and before Window::SwapBuffers.
//
// Drawing keeps no state from frame to frame, so a headless run that only
// needs screenshots may use the off-screen renderer without RenderSystem and
// call RenderFrame on the frames it captures (interface lists submitted in
// frames that were not drawn are dropped).
#include <glm/glm.hpp>
#include <string>

#include "engine/render/pixel_image.h"
#include "engine/render/render_stats.h"

namespace velmora::engine {

class Camera;
class RenderTexture;
class Window;
struct UiDrawList;

class Renderer {
  public:
    // Uses the window's current GL context; the screen follows the window's
    // drawable size. Call Shutdown before destroying the window.
    static bool InitWindowed(Window& window);
    // False (and the null backend in place) when EGL cannot make a context;
    // LastError() tells why.
    static bool InitOffscreen(int width, int height);
    static void InitNull(int width = 480, int height = 800);
    // Back to the null backend.
    static void Shutdown();

    static bool IsNull();
    static bool IsGles();
    // "null", "OpenGL 3.3 core" or "OpenGL ES 3.0", with the driver's renderer name.
    static std::string Description();
    static const std::string& LastError();

    static int ScreenWidth();
    static int ScreenHeight();
    // Off-screen and null: the size of the screen (the window sets its own).
    static void SetScreenSize(int width, int height);

    // Interface triangles for this frame, drawn after the 3D scene of
    // `camera` (in its target's pixels), or over the screen when camera is
    // null; lower `order` first. The list must stay alive until the frame
    // is rendered; submissions are dropped after every frame.
    static void SubmitUi(const UiDrawList& list, const Camera* camera = nullptr, int order = 0);

    static void RenderFrame();
    static const RenderStats& Stats();

    // The screen as the last frame left it, RGBA, row 0 at the top.
    static PixelImage CaptureScreen();
    // A rectangle of a target (null: the screen) in pixels, origin top-left,
    // clipped to the picture.
    static PixelImage ReadPixels(RenderTexture* target, glm::ivec4 rect);
    // The same into `out`, reusing its storage (the live picture every 0.1 s).
    static void ReadPixels(RenderTexture* target, glm::ivec4 rect, PixelImage& out);
};

}  // namespace velmora::engine
