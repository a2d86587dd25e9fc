/*
 * Shows the game in a window, renders it off-screen or runs it on a null renderer, and feeds
 * window events back as game input. Start chooses the renderer and adds this object to the frame
 * loop. In each frame EndFrame submits the canvases' draw lists, and AfterFrame must follow it to
 * serve the recording and screenshots, swap the window and read its events. offscreen_,
 * offscreenFailed_ and pending_ carry the state between these steps.
 */
#include "app/presentation.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace velmora::app {

using engine::InputEvent;
using engine::InputEventType;

Presentation::Presentation() = default;
// Stop also runs here after an explicit call or a failed Start, so each of its steps has to bear
// being repeated or having nothing to undo.
Presentation::~Presentation() { Stop(); }

// On failure it returns false with error filled in. The interface and audio systems are installed
// by then, so Stop is still needed.
bool Presentation::Start(const AppOptions& o, std::string& error) {
    headless_ = o.headless;
    width_ = o.width;
    height_ = o.height;
    pending_ = o.screenshots;
    // AfterFrame looks only at the front of the list, which therefore has to hold the earliest
    // shot.
    std::sort(pending_.begin(), pending_.end(),
              [](const ScreenshotRequest& a, const ScreenshotRequest& b) {
                  return a.atSeconds < b.atSeconds;
              });
    engine::Canvas::SetScreenSize({float(o.width), float(o.height)});
    engine::UiSystem::Install();
    engine::AudioSystem::Install(/*silent=*/o.headless);
    if (o.headless) {
        // Plain headless runs touch no GPU; screenshots and recordings
        // render off-screen, and only the frames that are captured.
        offscreen_ = !pending_.empty() && engine::Renderer::InitOffscreen(o.width, o.height);
        // Fatal only when screenshots were asked for. Without any, the run starts on the null
        // renderer, and EndFrame may switch to off-screen later for a recording.
        if (!pending_.empty() && !offscreen_) {
            error = "screenshots need an off-screen renderer: " + engine::Renderer::LastError();
            return false;
        }
        if (!offscreen_) engine::Renderer::InitNull(o.width, o.height);
    } else {
        std::string why;
        window_ = engine::Window::Create(o.width, o.height, "Velmora - Multiplayer Runner", &why);
        // why is still empty if the window opened but the renderer failed; the message then takes
        // the renderer's error.
        if (!window_ || !engine::Renderer::InitWindowed(*window_)) {
            error = "cannot open the game window: " +
                    (why.empty() ? engine::Renderer::LastError() : why);
            window_.reset();
            return false;
        }
        renderSystem_ = std::make_unique<engine::RenderSystem>();
        engine::FrameLoop::AddSystem(renderSystem_.get(), engine::FramePhase::render);
        // The drawable size in pixels can differ from the size asked for, for instance on a
        // high-density display, so it replaces the screen size set above.
        glm::ivec2 size = window_->DrawableSize();
        engine::Canvas::SetScreenSize(glm::vec2(size));
    }
    engine::FrameLoop::AddSystem(this, engine::FramePhase::presentation);
    return true;
}

void Presentation::Stop() {
    // The frame loop was given plain pointers, so both systems are removed from it before
    // renderSystem_ is destroyed.
    engine::FrameLoop::RemoveSystem(this);
    if (renderSystem_) engine::FrameLoop::RemoveSystem(renderSystem_.get());
    renderSystem_.reset();
    engine::UiSystem::Uninstall();
    engine::AudioSystem::Shutdown();
    engine::Renderer::Shutdown();
    // The window goes after the renderer, which was initialised on it.
    window_.reset();
}

void Presentation::StartOffscreen() {
    offscreen_ = engine::Renderer::InitOffscreen(width_, height_);
    if (offscreen_) return;
    // Asked once: the recording then gets no pictures, the run goes on.
    offscreenFailed_ = true;
    engine::Renderer::InitNull(width_, height_);
    engine::log::Error("recording without pictures: {}", engine::Renderer::LastError());
}

void Presentation::EndFrame() {
    // The switch happens before the canvases are submitted below, so the first frame wanted by the
    // recording already has its interface. offscreenFailed_ keeps a failed attempt from being
    // repeated every frame.
    if (headless_ && !offscreen_ && !offscreenFailed_ && tap_ &&
        tap_->WantsFrame(engine::Time::unscaledTime))
        StartOffscreen();
    if (headless_ && !offscreen_) return;
    engine::Canvas::Active(canvases_);
    for (engine::Canvas* c : canvases_)
        engine::Renderer::SubmitUi(c->drawList(), nullptr, c->sortingOrder);
}

namespace {
// One list for the whole process, emptied by the next AfterFrame.
std::vector<std::string>& AskedShots() {
    static std::vector<std::string> files;
    return files;
}
}  // namespace

void Presentation::ScreenshotNextFrame(std::string file) {
    AskedShots().push_back(std::move(file));
}

bool Presentation::AfterFrame(double now, std::string& error) {
    // Time 0 makes these shots due at once, and inserting them at the front keeps the list sorted
    // because parsed times are never negative. Files asked for as a, b are written as b, a.
    for (std::string& file : AskedShots()) pending_.insert(pending_.begin(), {0, std::move(file)});
    AskedShots().clear();
    // The small margin absorbs rounding in the clock: a shot at 0.5 is taken when now is
    // 0.4999999999.
    const bool screenshotDue = !pending_.empty() && pending_.front().atSeconds <= now + 1e-9;
    const bool tapWants = tap_ && !engine::Renderer::IsNull() && tap_->WantsFrame(now);
    // Drawn once for everyone: drawing uses up the frame's interface lists.
    if (offscreen_ && (screenshotDue || tapWants)) engine::Renderer::RenderFrame();
    // The recording and the screenshots both read the picture before the swap below.
    if (tapWants) tap_->TakeFrame(now);
    while (!pending_.empty() && pending_.front().atSeconds <= now + 1e-9) {
        engine::PixelImage picture = engine::Renderer::CaptureScreen();
        // A failed write ends the call before the swap and the event handling, and the shot stays
        // in the list.
        if (!engine::ImageCodec::WritePng(pending_.front().file, picture)) {
            error = "cannot write screenshot '" + pending_.front().file + "'";
            return false;
        }
        pending_.erase(pending_.begin());
    }
    if (window_) {
        window_->SwapBuffers();
        for (const engine::WindowEvent& e : window_->PollEvents()) {
            using T = engine::WindowEventType;
            using K = engine::Key;
            switch (e.type) {
                case T::Quit:
                    quit_ = true;
                    break;
                case T::Minimised:
                    minimised_ = true;
                    break;
                case T::Restored:
                    minimised_ = false;
                    break;
                case T::Resized:
                    engine::Canvas::SetScreenSize(glm::vec2(e.size));
                    break;
                case T::PointerDown:
                    // Pointers with an id above 1 are dropped. The pushed event carries no id, so
                    // 0 and 1 look the same to the game.
                    if (e.pointerId <= 1)
                        engine::Input::Push({InputEventType::PointerDown, e.position, {}});
                    break;
                case T::PointerMove:
                    if (e.pointerId <= 1)
                        engine::Input::Push({InputEventType::PointerMove, e.position, {}});
                    break;
                case T::PointerUp:
                    if (e.pointerId <= 1)
                        engine::Input::Push({InputEventType::PointerUp, e.position, {}});
                    break;
                case T::TextInput:
                    engine::Input::Push({InputEventType::Text, {}, e.text});
                    break;
                case T::KeyDown: {
                    // A held key counts once, so it gives one swipe and not a stream of them.
                    if (e.repeat) break;
                    InputEventType t;
                    switch (e.key) {
                        case K::Escape:
                        case K::Back:
                            t = InputEventType::Back;
                            break;
                        case K::Left:
                            t = InputEventType::SwipeLeft;
                            break;
                        case K::Right:
                            t = InputEventType::SwipeRight;
                            break;
                        case K::Up:
                            t = InputEventType::SwipeUp;
                            break;
                        case K::Down:
                            t = InputEventType::SwipeDown;
                            break;
                        case K::Enter:
                            t = InputEventType::Submit;
                            break;
                        case K::Backspace:
                            t = InputEventType::Backspace;
                            break;
                        default:
                            // Moves on to the next window event. A break would leave only the
                            // inner switch and push t without a value.
                            continue;
                    }
                    engine::Input::Push({t, {}, {}});
                    break;
                }
                default:
                    break;
            }
        }
    }
    return true;
}

}  // namespace velmora::app
