/*
 * Turns a pointer position into a value and the value into anchors. FollowPointer and outside
 * callers both go through SetValue, which limits the value, redraws and then tells the listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace velmora::engine {

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
    // Ordering the limits first keeps the clamp valid when minValue is above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::nearbyint(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // The loop runs over a copy, so a listener may add or remove listeners while it is called.
    if (changed && notify)
        for (auto& l : std::vector(onValueChanged))
            if (l) l(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (auto* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
        fill->sizeDelta = {0, 0};
        fill->SetAnchoredPosition({0, 0});
    }
    if (auto* handle = handleRect.Get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
        handle->SetAnchoredPosition({0, 0});
    }
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!interactable) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    glm::vec4 local = glm::inverse(rt->ToCanvas()) * glm::vec4(e.canvas, 0, 1);
    UiRect r = rt->rect();
    // In a slider 200 wide with a centred pivot, local x = -20 gives 0.4, or 4 on a range of 0 to
    // 10.
    float t = r.size().x > 0 ? (local.x - r.min.x) / r.size().x : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

}  // namespace velmora::engine
