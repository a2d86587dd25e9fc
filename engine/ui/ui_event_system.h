#pragma once
// Routes the pointer to the interface: a press goes to the topmost pointer
// target drawn last frame (across canvases, highest sorting order first) and
// never also to anything beneath it. The pressed element keeps the pointer
// until release; a drag past a small threshold moves it to the nearest
// element that follows drags (a button inside a scroll view scrolls it).
#include <glm/glm.hpp>

#include "engine/core/object_ref.h"

namespace velmora::engine {

class Component;
class PointerHandler;
class Canvas;

class UiEventSystem {
  public:
    static void Process();  // once per frame, after input is sampled
    static void Reset();
    // The element that holds the pointer now, if any (tests, debugging).
    static Component* pressed();
    // Whether the pointer is over (or held by) an interface element: the
    // game's own touch handling leaves such touches alone.
    static bool pointerOverUi();
    static constexpr float kDragThresholdPixels = 10.0f;
};

}  // namespace velmora::engine
