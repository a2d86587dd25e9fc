#pragma once
// Draws a mesh with a material at its object's transform. Swap `mesh` or
// `material` at any time (hoverboard skins, fence lights).
#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace velmora::engine {

class MeshRenderer : public Renderable {
  public:
    MeshPtr mesh;
    MaterialPtr material;
    glm::u8vec4 tint{255, 255, 255, 255};  // multiplies the vertex colours of this object only

    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    void Emit(BatchBuilder& out, const CameraView& view) override;
};

}  // namespace velmora::engine
