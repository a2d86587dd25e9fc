#pragma once
// What interface elements implement to receive the pointer. The event
// system sends each press to the topmost element under the pointer only.
#include <glm/glm.hpp>

namespace velmora::engine {

class Canvas;

struct PointerEvent {
    glm::vec2 screen{0};  // pixels, top-left origin
    glm::vec2 canvas{0};  // the handler's canvas units, y up
    glm::vec2 delta{0};   // canvas units moved since the last event
    Canvas* canvasOf = nullptr;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the element it was pressed on.
    virtual void OnPointerClick(const PointerEvent&) {}
    // A press that turned into a drag owned by an enclosing element.
    virtual void OnPointerCancel() {}
    // Elements that follow a drag (scroll views, sliders, the touch area).
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace velmora::engine
