#pragma once
// Rows, columns and grids of children (leaderboard rows, shop items), and
// elements that size themselves to what they hold.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::engine {

class SceneObject;

// Preferred size of an element inside a layout; ignoreLayout leaves it where it is.
class LayoutElement : public Component {
  public:
    float preferredWidth = -1, preferredHeight = -1;  // < 0: use the element's own size
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
  public:
    enum class Axis { Vertical, Horizontal, Grid };
    Axis axis = Axis::Vertical;
    glm::vec4 padding{0};  // left, right, top, bottom
    float spacing = 0;
    glm::vec2 cellSize{100, 100};  // grid
    glm::vec2 gridSpacing{0, 0};
    int constraintCount = 0;         // grid: fixed column count (0: as many as fit)
    bool childControlWidth = false;  // stretch children across (vertical) / down (horizontal)
    bool childControlHeight = false;
    // Resize this element to its content along the layout axis (a scroll view's content).
    bool fitContent = false;

    // Places the children; returns the content size.
    glm::vec2 Arrange();
    // Arranges every group in a tree, innermost first.
    static void LayoutTree(SceneObject& root);

  private:
    glm::vec2 Place(class RectTransform& self);
};

}  // namespace velmora::engine
