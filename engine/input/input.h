#pragma once
// The pointer and keys as the game reads them during a frame. Events pushed
// between frames are applied at the start of the next frame (BeginFrame), one
// pointer transition per frame so that a press and a release queued together
// are both seen; moves queued after a transition, and a release queued after
// a drag, wait for the next frame too, so a flick that arrives within one
// frame is seen pressed, then held where it went, then released.
#include <deque>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/input/input_event.h"

namespace velmora::engine {

class Input {
  public:
    static void Push(const InputEvent& event);
    // Registers the per-frame sampling with the frame loop (once).
    static void Install();

    static bool pointerDown() { return S().down; }          // held this frame
    static bool pointerPressed() { return S().pressed; }    // went down this frame
    static bool pointerReleased() { return S().released; }  // went up this frame
    static glm::vec2 pointerPosition() { return S().position; }
    static bool backPressed() { return S().back; }
    // Swipes of this frame (keyboard arrows, scripted swipes).
    static bool swipe(InputEventType direction);
    // Text typed this frame (for the focused text field), and edit keys.
    static const std::string& typedText() { return S().typed; }
    static int backspaces() { return S().backspaces; }
    static bool submitted() { return S().submit; }
    static bool HasPending() { return !S().queue.empty(); }
    static void Reset();

    // Applies queued events to this frame's state; the frame loop calls it.
    static void BeginFrame();

  private:
    struct State {
        std::deque<InputEvent> queue;
        bool down = false, pressed = false, released = false, back = false, submit = false;
        std::string typed;
        int backspaces = 0;
        unsigned swipes = 0;
        glm::vec2 position{0.0f};
    };
    static State& S();
};

}  // namespace velmora::engine
