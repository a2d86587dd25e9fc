#pragma once
// Procedural low-poly meshes, centred on the origin, in one colour. The game's
// models are built from these (and from Mesh::FromData) instead of art files.
#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace velmora::engine {

class MeshFactory {
  public:
    static constexpr glm::u8vec4 kWhite{255, 255, 255, 255};

    static MeshPtr Box(glm::vec3 size, glm::u8vec4 color = kWhite);
    // A box whose edges are rounded with `radius` in `segments` steps.
    static MeshPtr RoundedBox(glm::vec3 size, float radius, int segments = 2,
                              glm::u8vec4 color = kWhite);
    // Axis along y.
    static MeshPtr Cylinder(float radius, float height, int segments = 12,
                            glm::u8vec4 color = kWhite);
    // Axis along y; `height` includes both caps.
    static MeshPtr Capsule(float radius, float height, int segments = 12,
                           glm::u8vec4 color = kWhite);
    static MeshPtr Sphere(float radius, int segments = 12, glm::u8vec4 color = kWhite);
    // In the x-z plane facing up, `subdivisions` cells a side.
    static MeshPtr Plane(float width, float depth, int subdivisions = 1,
                         glm::u8vec4 color = kWhite);
    // A flat disc facing up, its colour fading to transparent at the rim (soft shadows, glows).
    static MeshPtr SoftDisc(float radius, int segments = 16, glm::u8vec4 color = {0, 0, 0, 255});
};

}  // namespace velmora::engine
