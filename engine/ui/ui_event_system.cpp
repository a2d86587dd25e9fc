/*
 * Follows one pointer from press to release through a single static State. A press hit-tests the
 * canvases and picks two handlers up the tree, one for the press and one that could follow a drag.
 * Later frames go to those handlers without a new hit test, until movement passes the threshold
 * and the drag handler takes over. The release ends the drag, delivers the up event and possibly a
 * click, then clears the state.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace velmora::engine {

namespace {

struct State {
    Ref<Component> press;  // the handler the press went to
    Ref<Component> drag;   // the handler that follows a drag, once it started
    Ref<Component> dragCandidate;
    Canvas* canvas = nullptr;
    glm::vec2 pressScreen{0}, lastCanvas{0};
    bool dragging = false;
    bool overUi = false;
};
State& S() {
    static State s;
    return s;
}

// Component and PointerHandler are unrelated bases, so getting from one to the other needs a
// dynamic_cast.
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The first active handler on the object or its ancestors, below the canvas.
Component* HandlerFrom(SceneObject* o, bool wantsDrag) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && (!wantsDrag || h->WantsDrag())) return c.get();
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool Inside(const Canvas::Target& t, glm::vec2 canvasPoint, glm::vec2 screen) {
    // The clip is in screen pixels while the rectangle is in the element's own space, so each is
    // tested with its own form of the point. A negative clip width means no clip.
    if (t.clip.z >= 0 && (screen.x < t.clip.x || screen.y < t.clip.y ||
                          screen.x > t.clip.x + t.clip.z || screen.y > t.clip.y + t.clip.w))
        return false;
    glm::vec4 local = glm::inverse(t.toCanvas) * glm::vec4(canvasPoint, 0, 1);
    return t.rect.Contains(glm::vec2(local));
}

// Topmost target under the pointer: highest canvas first, last drawn first.
Graphic* HitTest(glm::vec2 screen, Canvas** canvasOut) {
    static std::vector<Canvas*> canvases;  // kept: a drag hit-tests every frame
    Canvas::Active(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        glm::vec2 p = c->ScreenToCanvas(screen);
        const auto& targets = c->targets();
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if (t->graphic && Inside(*t, p, screen)) {
                *canvasOut = c;
                return t->graphic;
            }
    }
    return nullptr;
}

PointerEvent MakeEvent(Canvas* canvas, glm::vec2 screen, glm::vec2 last) {
    PointerEvent e;
    e.screen = screen;
    e.canvas = canvas ? canvas->ScreenToCanvas(screen) : screen;
    e.delta = e.canvas - last;
    e.canvasOf = canvas;
    return e;
}

}  // namespace

Component* UiEventSystem::pressed() { return S().press.Get() ? S().press.Get() : S().drag.Get(); }
bool UiEventSystem::pointerOverUi() { return S().overUi; }

void UiEventSystem::Reset() { S() = State{}; }

void UiEventSystem::Process() {
    State& s = S();
    glm::vec2 screen = Input::pointerPosition();
    if (Input::pointerPressed()) {
        Canvas* canvas = nullptr;
        Graphic* hit = HitTest(screen, &canvas);
        // Starting afresh drops whatever an earlier press left behind, before the new handlers are
        // called.
        s = State{};
        s.overUi = hit != nullptr;
        if (hit) {
            s.canvas = canvas;
            s.press = HandlerFrom(&hit->gameObject(), false);
            // Looked up separately because the two can differ: for a button in a scroll view, the
            // press goes to the button and the candidate is the scroll view.
            s.dragCandidate = HandlerFrom(&hit->gameObject(), true);
            s.pressScreen = screen;
            s.lastCanvas = canvas->ScreenToCanvas(screen);
            if (auto* h = AsHandler(s.press.Get()))
                h->OnPointerDown(MakeEvent(canvas, screen, s.lastCanvas));
        }
    }
    // This also runs in the frame of the press itself, where the delta is zero and no drag can
    // start yet.
    if (Input::pointerDown() && (s.press || s.dragCandidate || s.drag)) {
        PointerEvent e = MakeEvent(s.canvas, screen, s.lastCanvas);
        if (!s.dragging && s.dragCandidate &&
            glm::length(screen - s.pressScreen) > kDragThresholdPixels) {
            s.dragging = true;
            s.drag = s.dragCandidate;
            // A press handler that loses the pointer gets a cancel and, with press cleared, no up
            // or click later. When both are the same handler it keeps the press, so it gets
            // OnEndDrag and then OnPointerUp.
            if (s.press.Get() != s.drag.Get()) {
                if (auto* h = AsHandler(s.press.Get())) h->OnPointerCancel();
                s.press.Reset();
            }
            if (auto* h = AsHandler(s.drag.Get())) h->OnBeginDrag(e);
        }
        if (s.dragging && e.delta != glm::vec2(0))
            if (auto* h = AsHandler(s.drag.Get())) h->OnDrag(e);
        // Updated before the threshold is reached as well, so a drag begins with that frame's
        // movement only. After 8 pixels and then 5 more, the first OnDrag carries the 5, in canvas
        // units.
        s.lastCanvas = e.canvas;
    }
    if (Input::pointerReleased()) {
        PointerEvent e = MakeEvent(s.canvas, screen, s.lastCanvas);
        if (s.dragging)
            if (auto* h = AsHandler(s.drag.Get())) h->OnEndDrag(e);
        if (auto* h = AsHandler(s.press.Get())) {
            h->OnPointerUp(e);
            Canvas* canvas = nullptr;
            Graphic* hit = HitTest(screen, &canvas);
            // Handlers are compared, not graphics, so pressing a button's label and releasing on
            // its background still counts as a click.
            if (hit && HandlerFrom(&hit->gameObject(), false) == s.press.Get())
                h->OnPointerClick(e);
        }
        bool over = s.overUi;
        s = State{};
        s.overUi = over;  // the release frame still belongs to the interface
    } else if (!Input::pointerDown() && !Input::pointerPressed()) {
        // The first frame with the pointer up and no release event clears the flag that the
        // release frame kept.
        s.overUi = false;
    }
}

}  // namespace velmora::engine
