/*
 * Samples queued input once a frame, so that reads during the frame agree with one another. Push
 * fills the queue, and InputSystem, added to the frame loop's input phase, has BeginFrame drain it
 * into the shared State that the getters read. What BeginFrame leaves in the queue is taken on a
 * later frame, in order.
 */
#include "engine/input/input.h"

#include "engine/core/frame_loop.h"

namespace velmora::engine {

namespace {
class InputSystem : public EngineSystem {
  public:
    void BeginFrame() override { Input::BeginFrame(); }
};
}  // namespace

Input::State& Input::S() {
    static State s;
    return s;
}

void Input::Push(const InputEvent& event) { S().queue.push_back(event); }

void Input::Install() {
    static InputSystem system;
    FrameLoop::RemoveSystem(&system);
    FrameLoop::AddSystem(&system, FramePhase::input);
}

bool Input::swipe(InputEventType direction) {
    // The bit number is the enum value: SwipeLeft is 4, so its mask is 16.
    return (S().swipes >> static_cast<unsigned>(direction)) & 1u;
}

void Input::Reset() { S() = State{}; }

void Input::BeginFrame() {
    State& s = S();
    // down and position aren't cleared here: a held pointer stays held until its PointerUp is
    // taken.
    s.pressed = s.released = s.back = s.submit = false;
    s.typed.clear();
    s.backspaces = 0;
    s.swipes = 0;
    bool pointerChanged = false, draggedThisFrame = false;
    // Stopping at a pointer event also holds back what is queued behind it: Down, Text, Up, Back
    // gives the press and the text now, the release and Back next frame.
    while (!s.queue.empty()) {
        const InputEvent e = s.queue.front();
        bool isPointer =
            e.type == InputEventType::PointerDown || e.type == InputEventType::PointerUp;
        // The next transition waits for the next frame, and so do the moves
        // after one, and a release after a drag: a quick flick is seen
        // pressed where it went down, then held where it went, then let go.
        if (pointerChanged && (isPointer || e.type == InputEventType::PointerMove)) break;
        if (e.type == InputEventType::PointerUp && draggedThisFrame) break;
        if (e.type == InputEventType::PointerMove && s.down) draggedThisFrame = true;
        s.queue.pop_front();
        switch (e.type) {
            case InputEventType::PointerDown:
                s.down = s.pressed = true;
                s.position = e.position;
                pointerChanged = true;
                break;
            case InputEventType::PointerUp:
                s.down = false;
                s.released = true;
                s.position = e.position;
                pointerChanged = true;
                break;
            case InputEventType::PointerMove:
                s.position = e.position;
                break;
            case InputEventType::Back:
                s.back = true;
                break;
            case InputEventType::Text:
                s.typed += e.text;
                break;
            case InputEventType::Backspace:
                ++s.backspaces;
                break;
            case InputEventType::Submit:
                s.submit = true;
                break;
            // Only the four swipe types get here; a new event type without its own case would set
            // a swipe bit.
            default:
                s.swipes |= 1u << static_cast<unsigned>(e.type);
                break;
        }
    }
}

}  // namespace velmora::engine
