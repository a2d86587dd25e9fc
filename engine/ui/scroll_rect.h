#pragma once
// A scrolled list: the content moves under a fixed viewport (this element),
// springs back past its ends (elasticity) and glides on after a flick
// (inertia with deceleration), in real time so it works while paused.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace velmora::engine {

class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    bool horizontal = false, vertical = true;
    enum class Movement { Unrestricted, Elastic, Clamped } movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    glm::vec2 velocity{0};

    // 0..1 along each axis; vertical 1 is the top, as lists start there.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    glm::vec2 contentPosition() const;
    void SetContentPosition(glm::vec2 p);
    void StopMovement() { velocity = glm::vec2(0); }

    void LateUpdate() override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

  private:
    // How far the content lies outside the allowed range (0 inside).
    glm::vec2 Overshoot(glm::vec2 position) const;
    glm::vec2 Range() const;  // scrollable distance per axis
    bool dragging_ = false;
    glm::vec2 lastDragDelta_{0};
    double lastDragTime_ = 0;
};

}  // namespace velmora::engine
