/*
 * Opens an SDL window with a desktop or ES context and translates SDL's event queue into
 * WindowEvent records. Create() is the way in, since the constructor is private, and the other
 * methods use the window and context it stored. PollEvents() rebuilds events_ on each call, puts
 * mouse and touch positions into the same drawable pixels, and keeps minimised_ in step with both
 * window and app lifecycle events.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace velmora::engine {
namespace {

// Keys outside this list become Unknown but are still reported; PollEvents() passes their SDL code
// along in rawKey.
Key MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return Key::Unknown;
    }
}

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these values.
// The version asked for is 3.3 core, or 3.0 with gles set.
void SetContextAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Create(int width, int height, const std::string& title,
                                       std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Window> {
        if (error) *error = message;
        log::Error("window: {}", message);
        return nullptr;
    };
    // Touches arrive as touches; the mouse is a pointer of its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    // Made only after SDL has started, so the destructor's SDL_QuitSubSystem pairs with a
    // successful init on every later return.
    auto window = std::unique_ptr<Window>(new Window());
    // Desktop OpenGL is tried first, then ES. Each try needs a window of its own, as the
    // attributes take effect when it is created.
    for (bool gles : {false, true}) {
        SetContextAttributes(gles);
        window->window_ = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window->window_) continue;
        window->glContext_ = SDL_GL_CreateContext(window->window_);
        if (window->glContext_) {
            window->gles_ = gles;
            break;
        }
        SDL_DestroyWindow(window->window_);
        // Cleared so that the destructor does not destroy the same window again if the last try
        // fails too.
        window->window_ = nullptr;
    }
    if (!window->glContext_)
        return fail(std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError());
    // The swap interval applies to the current context, so this comes first.
    SDL_GL_MakeCurrent(window->window_, window->glContext_);
    SDL_GL_SetSwapInterval(0);  // the loop paces itself at 60 frames per second
    return window;
}

// The context goes before its window. Both may be null here when Create() gave up halfway.
Window::~Window() {
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Never below 1 by 1, so callers can divide by either side even if SDL reports zero.
glm::ivec2 Window::DrawableSize() const {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return glm::max(glm::ivec2(w, h), glm::ivec2(1));
}

std::string Window::videoDriver() const {
    // SDL gives null when no video driver is running, and a std::string cannot be built from null.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void Window::StartTextInput() { SDL_StartTextInput(); }
void Window::StopTextInput() { SDL_StopTextInput(); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(window_, glContext_) == 0; }

// The returned list stays valid until the next call, which clears and refills it.
const std::vector<WindowEvent>& Window::PollEvents() {
    events_.clear();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // With a 480 by 800 window and a 960 by 1600 drawable the scale is 2, so a click at (100, 50)
    // lands at (200, 100).
    const glm::ivec2 drawable = DrawableSize();
    // Mouse coordinates come in window points; the game works in drawable pixels.
    const glm::vec2 pointScale(float(drawable.x) / float(std::max(1, windowW)),
                               float(drawable.y) / float(std::max(1, windowH)));
    // The reference points into events_ and may dangle after the next push, so each case fills its
    // event before another is added.
    auto push = [&](WindowEventType type) -> WindowEvent& {
        events_.emplace_back();
        events_.back().type = type;
        return events_.back();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                push(WindowEventType::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // Set here so that a window event following for the same change finds the flag and
                // adds no second Minimised.
                minimised_ = true;
                push(WindowEventType::Minimised);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimised_ = false;
                push(WindowEventType::Restored);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    // Tested before the flag is set: if MINIMIZED and HIDDEN both come, only the
                    // first is reported.
                    if (!minimised_) push(WindowEventType::Minimised);
                    minimised_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    // SHOWN or MAXIMIZED on a window that was not minimised adds nothing.
                    if (minimised_) push(WindowEventType::Restored);
                    minimised_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The size is asked for anew in pixels, since the event itself carries window
                    // points.
                    push(WindowEventType::Resized).size = DrawableSize();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes out of touches are dropped, or one tap would count
                // twice. Buttons other than the left are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                push(mouseDown_ ? WindowEventType::PointerDown : WindowEventType::PointerUp)
                    .position = glm::vec2(float(e.button.x), float(e.button.y)) * pointScale;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are reported whether or not a button is held; pointerId stays 0 for the
                // mouse.
                push(WindowEventType::PointerMove).position =
                    glm::vec2(float(e.motion.x), float(e.motion.y)) * pointScale;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const WindowEventType type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                                             : e.type == SDL_FINGERUP
                                                 ? WindowEventType::PointerUp
                                                 : WindowEventType::PointerMove;
                WindowEvent& event = push(type);
                // The mask keeps the low 30 bits so the id fits an int, and adding 1 keeps 0 for
                // the mouse: finger 0 becomes pointer 1.
                event.pointerId = int(e.tfinger.fingerId & 0x3fffffff) + 1;
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // drawable size and not by pointScale: 0.5 across 960 pixels is 480.
                event.position = {e.tfinger.x * float(drawable.x), e.tfinger.y * float(drawable.y)};
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                WindowEvent& event =
                    push(e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp);
                event.key = MapKey(e.key.keysym.sym);
                event.rawKey = int(e.key.keysym.sym);
                // Set on the key-downs that a held key keeps sending, so readers can tell them
                // from the first press.
                event.repeat = e.key.repeat != 0;
                break;
            }
            case SDL_TEXTINPUT:
                // Copied into the event's own string, because the next SDL_PollEvent overwrites e.
                push(WindowEventType::TextInput).text = e.text.text;
                break;
            default:
                break;
        }
    }
    return events_;
}

}  // namespace velmora::engine
