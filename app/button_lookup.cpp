/*
 * Finds a button in the live scene by its object's name and works out where on the screen it lies.
 * FindButton walks the object trees with its own stack instead of recursion. ButtonScreenCentre
 * then searches the other way, from each drawn target up through its parents to the given object.
 */
#include "app/button_lookup.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace velmora::app {

FoundButton FindButton(const std::string& name) {
    std::vector<engine::SceneObject*> stack;
    // Pushed in reverse so that the first root is popped first; children are pushed the same way
    // below.
    for (auto it = engine::World::Roots().rbegin(); it != engine::World::Roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        // This drops the whole subtree, since children are pushed only further down.
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name)
            for (auto& c : o->components())
                if (auto* button = dynamic_cast<engine::Clickable*>(c.get());
                    button && c->isActiveAndEnabled() && button->IsInteractable())
                    return {o, button};
        for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
    }
    return {};
}

namespace {

bool IsWithin(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    // The object counts as being within itself.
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
                const glm::vec4 centre = t.toCanvas * glm::vec4(t.rect.center(), 0, 1);
                return canvas->CanvasToScreen(glm::vec2(centre));
            }
    return std::nullopt;
}

}  // namespace velmora::app
