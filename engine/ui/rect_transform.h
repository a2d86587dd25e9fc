#pragma once
// Layout of an interface element inside its parent's rectangle, in the
// canvas's reference units with y up. The pivot's offset from the point its
// anchors pick in the parent (the anchored position) is kept when the parent
// changes size; the Transform's local position (offset from the parent's
// pivot) follows it, and a move of the Transform (animations, 2D bodies)
// moves the anchored position with it.
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::engine {

struct UiRect {
    glm::vec2 min{0}, max{0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // Size after anchors: (anchorMax - anchorMin) x parent size + sizeDelta.
    glm::vec2 size() const;
    // The element's rectangle in its own local space (the pivot at 0, 0).
    UiRect rect() const;
    // The pivot's offset from the point its anchors pick in the parent.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    void SetSize(glm::vec2 s);  // keeps anchors, adjusts sizeDelta
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();
    RectTransform* parentRect() const;
    // Local space of this element to its canvas's space (canvas pivot at 0, 0).
    glm::mat4 ToCanvas() const;
    // Brings the Transform in line with the anchored position after the
    // parent changed size; the canvas calls it, parents first, every frame.
    void Sync();

  private:
    glm::vec2 AnchorReference() const;
    glm::vec2 anchored_{0};
    glm::vec2 lastReference_{0};
    glm::vec2 lastLocal_{NAN, NAN};
};

}  // namespace velmora::engine
