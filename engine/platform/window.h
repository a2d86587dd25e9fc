#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0
// where that is what the platform offers), vertical sync off; the app loop
// paces frames itself. PollEvents turns SDL's events into a short list the
// input module and the app loop read.
//
// With DISPLAY unset SDL silently picks its offscreen video driver; check
// videoDriver() when a real window matters.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace velmora::engine {

enum class WindowEventType {
    Quit,
    Minimised,  // also: the app went to the background
    Restored,   // also: the app came back to the foreground
    Resized,    // size: new drawable size in pixels
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    TextInput,  // text: UTF-8 typed while text input is on
};

enum class Key { Unknown, Escape, Back, Left, Right, Up, Down, Enter, Backspace, Space };

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int pointerId = 0;         // 0: the mouse; touches count from 1
    glm::vec2 position{0.0f};  // drawable pixels, origin top-left
    glm::ivec2 size{0};        // Resized
    Key key = Key::Unknown;
    int rawKey = 0;  // SDL key code, for keys without a name here
    bool repeat = false;
    std::string text;
};

class Window {
  public:
    static constexpr int kDefaultWidth = 480;
    static constexpr int kDefaultHeight = 800;

    // Null (and `error` set) when no window or GL context can be made.
    static std::unique_ptr<Window> Create(int width, int height, const std::string& title,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events since the last call; the list is reused.
    const std::vector<WindowEvent>& PollEvents();
    void SwapBuffers();
    // Makes the window's GL context current on this thread again.
    bool MakeCurrent();
    bool IsMinimised() const { return minimised_; }
    glm::ivec2 DrawableSize() const;
    bool gles() const { return gles_; }
    std::string videoDriver() const;
    // Text entry for input fields (opens the on-screen keyboard where there is one).
    void StartTextInput();
    void StopTextInput();

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool gles_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    std::vector<WindowEvent> events_;
};

}  // namespace velmora::engine
