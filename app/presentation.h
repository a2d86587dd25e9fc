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

class Presentation : public engine::EngineSystem {
  public:
    Presentation();
    ~Presentation() override;
    // Opens the window or the off-screen renderer; error when a window was
    // needed and could not open.
    bool Start(const AppOptions& options, std::string& error);
    void Stop();

    // Interface lists go to the renderer after the canvases are built.
    void EndFrame() override;
    // After a frame: screenshots that are due, then the picture is shown.
    bool AfterFrame(double secondsSinceLaunch, std::string& error);

    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }

  private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::RenderSystem> renderSystem_;
    std::vector<ScreenshotRequest> pending_;
    std::vector<engine::Canvas*> canvases_;  // this frame's, storage kept
    bool headless_ = true;
    bool offscreen_ = false;
    bool quit_ = false;
    bool minimised_ = false;
};

}  // namespace velmora::app
