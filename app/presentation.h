#pragma once
// What the player sees, hears and touches: the window (or none when
// headless), the renderer, the sound output, the interface, and the
// screenshots the driver was asked for.
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "engine/core/engine_system.h"

namespace velmora::engine {
class Window;
class RenderSystem;
class Canvas;
}  // namespace velmora::engine

namespace velmora::app {

// Wants some frames' pictures (a recording under way): asked at the end of
// each frame, handed the picture once it is drawn. A headless run draws
// off-screen from the first frame one is wanted.
class FrameTap {
  public:
    virtual ~FrameTap() = default;
    virtual bool WantsFrame(double now) const = 0;
    // The frame is on the screen (read it with Renderer::ReadPixels).
    virtual void TakeFrame(double now) = 0;
};

class Presentation : public engine::EngineSystem {
  public:
    Presentation();
    ~Presentation() override;
    // Opens the window or the off-screen renderer; error when a window was
    // needed and could not open.
    bool Start(const AppOptions& options, std::string& error);
    void Stop();
    void SetFrameTap(FrameTap* tap) { tap_ = tap; }

    // Interface lists go to the renderer after the canvases are built.
    void EndFrame() override;
    // After a frame: screenshots that are due and the tap's frame, then the
    // picture is shown.
    bool AfterFrame(double secondsSinceLaunch, std::string& error);

    // A screenshot of the next frame drawn, beside those of the options
    // (tools in the browser ask for one when what they look at is up).
    static void ScreenshotNextFrame(std::string file);

    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }

  private:
    void StartOffscreen();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::RenderSystem> renderSystem_;
    std::vector<ScreenshotRequest> pending_;
    std::vector<engine::Canvas*> canvases_;  // this frame's, storage kept
    FrameTap* tap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool headless_ = true;
    bool offscreen_ = false;
    bool offscreenFailed_ = false;
    bool quit_ = false;
    bool minimised_ = false;
};

}  // namespace velmora::app
