#pragma once
// A vertical or horizontal colour gradient over the vertices of the
// interface graphic on the same object: `StartColor` at the far end of the
// axis (top or right), `EndColor` at the near end (bottom or left), shifted
// by `Offset`.
#include <glm/glm.hpp>
#include <span>

#include "engine/core/component.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/mesh_modifier.h"

namespace velmora::game {

class Gradient : public engine::Component, public engine::MeshModifier {
  public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    glm::u8vec4 StartColor{255, 255, 255, 255};
    glm::u8vec4 EndColor{0, 0, 0, 255};

    // Recolours the vertices the graphic has just built (screen pixels, y
    // down). Does nothing while the component is inactive or the mesh is empty.
    void ModifyMesh(std::span<engine::UiVertex> vertices) const override;
};

}  // namespace velmora::game
