#pragma once
// A component that reshapes what the graphic on its object drew this frame
// (colour gradients), after the graphic added its vertices.
#include <span>

#include "engine/render/ui_draw_list.h"

namespace velmora::engine {

class MeshModifier {
  public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(std::span<UiVertex> vertices) const = 0;
};

}  // namespace velmora::engine
