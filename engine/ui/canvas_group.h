#pragma once
// Fades a whole subtree and can make it ignore the pointer.
#include "engine/core/component.h"

namespace velmora::engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the graphics below it to its rectangle (scroll view viewports).
class RectMask : public Component {};

}  // namespace velmora::engine
