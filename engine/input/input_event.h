#pragma once
// One input event in screen pixels (origin top-left). Touches and the mouse
// are one pointer; the window, the keyboard and the scripted input of the
// headless driver all feed the same queue.
#include <glm/glm.hpp>

namespace velmora::engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, SwipeLeft, SwipeRight, SwipeUp, SwipeDown };

struct InputEvent {
    InputEventType type;
    glm::vec2 position{0.0f};
};

}  // namespace velmora::engine
