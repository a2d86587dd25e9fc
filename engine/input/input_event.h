#pragma once
// One input event in screen pixels (origin top-left). Touches and the mouse
// are one pointer; the window, the keyboard and the scripted input of the
// headless driver all feed the same queue.
#include <glm/glm.hpp>
#include <string>

namespace velmora::engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Back,
    SwipeLeft,
    SwipeRight,
    SwipeUp,
    SwipeDown,
    Text,       // typed characters (UTF-8 in `text`)
    Backspace,  // deletes the character before the caret of a focused text field
    Submit      // the enter key
};

struct InputEvent {
    InputEventType type;
    glm::vec2 position{0.0f};
    std::string text;
};

}  // namespace velmora::engine
