/*
 * Measures the text again after each half-point cut, so the loop ends at the first size that fits
 * or on reaching 8.
 */
#include "game/online/fit_label.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace velmora::game {

void FitWidth(engine::Label* label, float fontSize) {
    if (!label) return;
    label->wrap = false;
    label->fontSize = fontSize;
    auto* rt = label->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    while (label->fontSize > 8 && label->PreferredSize().x > rt->size().x) label->fontSize -= 0.5f;
}

}  // namespace velmora::game
