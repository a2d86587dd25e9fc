#include "engine/ui/button.h"

#include "engine/core/scene_object.h"

namespace velmora::engine {

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Graphic>();
}

void Button::LateUpdate() {
    // A tint, not the colour: the colour the game sets (enabled and disabled
    // looks) is kept.
    Graphic* g = Target();
    if (!g) return;
    g->tint = !interactable ? disabledTint : pressed_ ? pressedTint : normalTint;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Copy: a listener may change the list (a page rebuilding its buttons).
    auto listeners = onClick;
    for (auto& l : listeners)
        if (l) l();
}

}  // namespace velmora::engine
