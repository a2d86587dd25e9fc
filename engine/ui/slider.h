#pragma once
// A value picked by dragging along the element (volumes, sensitivity).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace velmora::engine {

class Slider : public Component, public PointerHandler {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;    // stretched from the left to the value
    Ref<RectTransform> handleRect;  // placed at the value
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); listeners hear real changes only
    // unless `notify` is false.
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;

    void Start() override { UpdateVisuals(); }
    bool WantsDrag() const override { return interactable; }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e); }

  private:
    void FollowPointer(const PointerEvent& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace velmora::engine
