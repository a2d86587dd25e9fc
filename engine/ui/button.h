#pragma once
// A pressable element: tints its graphic while pressed or disabled and
// calls its listeners on click. Scripts press it by object name.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/clickable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace velmora::engine {

class Button : public Component, public PointerHandler, public Clickable {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the same object
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::function<void()>> onClick;

    void LateUpdate() override;

    bool IsInteractable() const override { return interactable && isActiveAndEnabled(); }
    void Click() override;
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerCancel() override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    bool isPressed() const { return pressed_; }

  private:
    Graphic* Target() const;
    bool pressed_ = false;
};

}  // namespace velmora::engine
