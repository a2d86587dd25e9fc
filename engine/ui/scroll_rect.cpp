/*
 * Moves the content by changing its anchored position, with Range and Overshoot giving the limits
 * that dragging and gliding share. While a drag lasts, OnDrag sets the position and builds up the
 * velocity; once it ends, LateUpdate takes over and either springs back or glides on. Writes go
 * through SetContentPosition, which keeps the current value of an axis that doesn't scroll.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace velmora::engine {

// Content anchored at the viewport's top-left: position (0, 0) shows its
// top-left corner; moving up (positive y) shows lower rows.
glm::vec2 ScrollRect::Range() const {
    auto* view = gameObject().GetComponent<RectTransform>();
    if (!view || !content) return glm::vec2(0);
    return glm::max(content->size() - view->size(), glm::vec2(0));
}

glm::vec2 ScrollRect::contentPosition() const {
    return content ? content->anchoredPosition() : glm::vec2(0);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition().x;
    if (!vertical) p.y = content->anchoredPosition().y;
    content->SetAnchoredPosition(p);
}

// Signed per axis, so subtracting it lands on the nearest end. Content 1000 high in a view of 400
// has a range of 600: y = 650 gives 50, y = -20 gives -20. Content smaller than the view has range
// 0, so any offset counts as overshoot.
glm::vec2 ScrollRect::Overshoot(glm::vec2 p) const {
    glm::vec2 range = Range();
    // x scrolls to negative values (content moves left), y to positive values.
    glm::vec2 lo{-range.x, 0}, hi{0, range.y};
    glm::vec2 o(0);
    for (int a = 0; a < 2; ++a) {
        if (p[a] < lo[a]) o[a] = p[a] - lo[a];
        if (p[a] > hi[a]) o[a] = p[a] - hi[a];
    }
    return o;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 range = Range(), p = contentPosition();
    // An axis with nothing to scroll reports its starting end, 0 for x and 1 for y, which also
    // avoids dividing by zero.
    return {range.x > 0 ? std::clamp(-p.x / range.x, 0.0f, 1.0f) : 0.0f,
            range.y > 0 ? std::clamp(1.0f - p.y / range.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    glm::vec2 range = Range();
    SetContentPosition({-n.x * range.x, (1.0f - n.y) * range.y});
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity = glm::vec2(0);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    glm::vec2 d = e.delta;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    glm::vec2 p = contentPosition() + d;
    glm::vec2 over = Overshoot(p);
    if (movementType == Movement::Clamped)
        p -= over;
    else if (movementType == Movement::Elastic)
        p -= over * 0.5f;  // resist past the ends
    SetContentPosition(p);
    // The floor of one millisecond keeps the division finite. Averaging with the previous velocity
    // evens out jumps between events: from rest, 10 units in 0.02 s give 250 rather than 500.
    float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
    velocity = glm::mix(velocity, d / dt, 0.5f);
}

void ScrollRect::LateUpdate() {
    if (!content || dragging_) return;
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    glm::vec2 p = contentPosition();
    glm::vec2 over = Overshoot(p);
    for (int a = 0; a < 2; ++a) {
        if (movementType == Movement::Elastic && over[a] != 0) {
            // Critically damped spring back towards the nearest end.
            float target = p[a] - over[a];
            // A frame of 0.02 s with elasticity 0.1 closes a fifth of the gap, 50 to 40. The cap
            // at 1 stops a long frame from shooting past the end.
            float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
            p[a] = p[a] + (target - p[a]) * k;
            // The gap only shrinks by a fraction each frame, so the last half unit is closed at
            // once.
            if (std::abs(p[a] - target) < 0.5f) p[a] = target;
            velocity[a] = 0;
        } else if (inertia) {
            // Raising the rate to the frame time makes the slowdown independent of frame rate: at
            // 0.135, a velocity of 1000 is 135 after one second.
            velocity[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity[a]) < 1) velocity[a] = 0;
            p[a] += velocity[a] * dt;
        } else {
            velocity[a] = 0;
        }
    }
    if (movementType == Movement::Clamped) p -= Overshoot(p);
    SetContentPosition(p);
}

}  // namespace velmora::engine
