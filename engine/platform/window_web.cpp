// The web build's window: the page's canvas with a WebGL2 context. The
// browser delivers its events between frames; they are kept here until the
// next PollEvents, in the same shape the SDL window gives natively, so the
// game sees touches exactly as on a phone: positions in canvas pixels (CSS
// pixels times the device pixel ratio), the first finger down as pointer 1
// and any further finger as pointers 2 and up, which the game ignores.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace velmora::engine {
namespace {

constexpr const char* kCanvas = "#canvas";

struct PageState {
    std::vector<WindowEvent> pending;
    long primaryTouch = -1;  // identifier of the finger that is pointer 1
    int nextPointer = 2;
    bool mouseDown = false;
    bool textInput = false;
};

PageState& Page() {
    static PageState state;
    return state;
}

WindowEvent& Push(WindowEventType type) {
    auto& pending = Page().pending;
    pending.emplace_back();
    pending.back().type = type;
    return pending.back();
}

// Canvas pixels per CSS pixel of the canvas element.
glm::vec2 PixelScale() {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    int w = 1, h = 1;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {float(w) / float(std::max(cssW, 1.0)), float(h) / float(std::max(cssH, 1.0))};
}

// The canvas backing store follows its CSS size at the device's pixel
// ratio, as a phone's screen would.
glm::ivec2 FitCanvas() {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 size(std::max(1, int(cssW * ratio + 0.5)),
                          std::max(1, int(cssH * ratio + 0.5)));
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    return size;
}

// Browsers start a page's sound suspended until the player acts; touchstart
// does not count as acting in every browser, touchend, mouseup and keydown
// do. Resuming here, inside the browser's own event, lets the sound start.
// clang-format off
EM_JS(void, ResumePageAudio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
        const context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state === "suspended") {
            context.audioCtx.resume();
        }
    }
});
// clang-format on

// The browser's back button is the phone's back key: the page keeps one
// history entry of its own on top, and each back press comes here as a
// count and puts the entry back, so the player never leaves the game by it.
// clang-format off
EM_JS(void, InstallBackButton, (), {
    Module.velmoraBackPresses = 0;
    history.pushState({velmora: true}, "");
    window.addEventListener("popstate", function() {
        Module.velmoraBackPresses++;
        history.pushState({velmora: true}, "");
    });
});
// clang-format on
// clang-format off
EM_JS(int, TakeBackPresses, (), {
    const count = Module.velmoraBackPresses | 0;
    Module.velmoraBackPresses = 0;
    return count;
});
// clang-format on

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    auto& page = Page();
    const glm::vec2 scale = PixelScale();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const glm::vec2 position = glm::vec2(float(touch.targetX), float(touch.targetY)) * scale;
        const bool primary = touch.identifier == page.primaryTouch;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            WindowEvent& e = Push(WindowEventType::PointerDown);
            if (page.primaryTouch < 0) {
                page.primaryTouch = touch.identifier;
                e.pointerId = 1;
            } else {
                e.pointerId = page.nextPointer++;
            }
            e.position = position;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            WindowEvent& e = Push(WindowEventType::PointerMove);
            e.pointerId = primary ? 1 : 2;
            e.position = position;
        } else {
            WindowEvent& e = Push(WindowEventType::PointerUp);
            e.pointerId = primary ? 1 : 2;
            e.position = position;
            if (primary) page.primaryTouch = -1;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) ResumePageAudio();
    // Handled: no scrolling, zooming or emulated mouse events.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    auto& page = Page();
    const glm::vec2 position =
        glm::vec2(float(event->targetX), float(event->targetY)) * PixelScale();
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Push(WindowEventType::PointerMove).position = position;
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    page.mouseDown = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    Push(page.mouseDown ? WindowEventType::PointerDown : WindowEventType::PointerUp).position =
        position;
    if (!page.mouseDown) ResumePageAudio();
    return EM_TRUE;
}

Key MapKey(const char* key) {
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"Escape", Key::Escape},  {"GoBack", Key::Back},      {"BrowserBack", Key::Back},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
        {" ", Key::Space},
    };
    for (const Named& named : kKeys) {
        if (std::strcmp(named.name, key) == 0) return named.key;
    }
    return Key::Unknown;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    auto& page = Page();
    const Key key = MapKey(event->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) ResumePageAudio();
    // A printable key while an input field is focused is text, not a command.
    const bool printable = event->key[0] != '\0' && std::strlen(event->key) <= 4 &&
                           static_cast<unsigned char>(event->key[0]) >= 0x20 && key != Key::Space;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && page.textInput && printable && !event->ctrlKey &&
        !event->metaKey) {
        Push(WindowEventType::TextInput).text = event->key;
        return EM_TRUE;
    }
    if (key == Key::Unknown) return EM_FALSE;
    WindowEvent& e =
        Push(type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp);
    e.key = key;
    e.repeat = event->repeat != 0;
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    Push(WindowEventType::Resized).size = FitCanvas();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Push(event->hidden ? WindowEventType::Minimised : WindowEventType::Restored);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<Window> Window::Create(int, int, const std::string& title, std::string* error) {
    emscripten_set_window_title(title.c_str());
    FitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        const std::string message = "this browser offers no WebGL2 context";
        if (error) *error = message;
        log::Error("window: {}", message);
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto window = std::unique_ptr<Window>(new Window());
    window->glContext_ = reinterpret_cast<void*>(static_cast<intptr_t>(context));
    window->gles_ = true;

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    InstallBackButton();
    return window;
}

Window::~Window() {
    const auto context =
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(glContext_));
    if (context > 0) emscripten_webgl_destroy_context(context);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 1, h = 1;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return glm::max(glm::ivec2(w, h), glm::ivec2(1));
}

std::string Window::videoDriver() const { return "emscripten"; }

void Window::StartTextInput() { Page().textInput = true; }
void Window::StopTextInput() { Page().textInput = false; }

// The browser shows the frame when the frame callback returns.
void Window::SwapBuffers() {}

bool Window::MakeCurrent() {
    const auto context =
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(glContext_));
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

const std::vector<WindowEvent>& Window::PollEvents() {
    events_.clear();
    events_.swap(Page().pending);
    for (int presses = TakeBackPresses(); presses > 0; --presses) {
        for (WindowEventType type : {WindowEventType::KeyDown, WindowEventType::KeyUp}) {
            events_.emplace_back();
            events_.back().type = type;
            events_.back().key = Key::Back;
        }
    }
    for (const WindowEvent& e : events_) {
        if (e.type == WindowEventType::Minimised) minimised_ = true;
        if (e.type == WindowEventType::Restored) minimised_ = false;
    }
    return events_;
}

}  // namespace velmora::engine
