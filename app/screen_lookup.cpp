/*
 * Finds buttons and labels in the live scene and works out where they are on the screen. One
 * depth-first walk serves both searches, which differ only in the test they hand it. Positions go
 * from an element's own rectangle to its canvas and from there to screen pixels.
 */
#include "app/screen_lookup.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace velmora::app {

namespace {

// The first active object, depth-first over every tree, that `wanted` takes.
template <class Wanted>
engine::SceneObject* FirstActive(Wanted wanted) {
    // An explicit stack replaces recursion. Roots and children are pushed last to first, so they
    // pop in their own order, and a parent is tested before its children.
    std::vector<engine::SceneObject*> stack;
    for (auto it = engine::World::Roots().rbegin(); it != engine::World::Roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        // Children are not pushed in this case, so an inactive object hides its whole subtree.
        if (!o->activeInHierarchy()) continue;
        if (wanted(*o)) return o;
        for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
    }
    return nullptr;
}

engine::Clickable* PressableButton(engine::SceneObject& o) {
    for (auto& c : o.components())
        if (auto* button = dynamic_cast<engine::Clickable*>(c.get());
            button && c->isActiveAndEnabled() && button->IsInteractable())
            return button;
    return nullptr;
}

// Starts at the object itself, so a label on the canvas's own object counts too.
const engine::Canvas* CanvasAbove(const engine::SceneObject* o) {
    for (; o; o = o->parent())
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

bool IsWithin(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

std::optional<glm::vec2> ButtonScreenCentre(const engine::SceneObject& object) {
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::Active(canvases);
    for (engine::Canvas* canvas : canvases)
        for (const engine::Canvas::Target& t : canvas->targets())
            if (t.graphic && IsWithin(&t.graphic->gameObject(), object)) {
                // The fourth component of 1 lets the matrix's translation apply.
                const glm::vec4 centre = t.toCanvas * glm::vec4(t.rect.center(), 0, 1);
                return canvas->CanvasToScreen(glm::vec2(centre));
            }
    return std::nullopt;
}

FoundButton FindButton(const std::string& name) {
    engine::SceneObject* found = FirstActive(
        [&](engine::SceneObject& o) { return o.name() == name && PressableButton(o) != nullptr; });
    // The walk returns only the object, so the component is looked up once more.
    return found ? FoundButton{found, PressableButton(*found)} : FoundButton{};
}

std::optional<glm::vec4> TextScreenRect(const std::string& text) {
    engine::SceneObject* found = FirstActive([&](engine::SceneObject& o) {
        const auto* label = o.GetComponent<engine::Label>();
        // Demanding a RectTransform and a canvas here lets the code after the walk use both
        // without a null check.
        return label && label->isActiveAndEnabled() && label->text == text &&
               o.GetComponent<engine::RectTransform>() && CanvasAbove(&o);
    });
    if (!found) return std::nullopt;
    const auto* rect = found->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = CanvasAbove(found);
    const engine::UiRect local = rect->rect();
    const glm::mat4 toCanvas = rect->ToCanvas();
    const glm::vec2 a = canvas->CanvasToScreen(glm::vec2(toCanvas * glm::vec4(local.min, 0, 1)));
    const glm::vec2 b = canvas->CanvasToScreen(glm::vec2(toCanvas * glm::vec4(local.max, 0, 1)));
    // The mapping may flip an axis, so the corners are sorted: (10, 200) and (110, 160) give the
    // corner (10, 160) and the size 100 by 40.
    return glm::vec4(glm::min(a, b), glm::abs(b - a));
}

}  // namespace velmora::app
