#pragma once
// The low-poly piece of body a bone carries: a box, capsule or sphere of a
// size and colour around a point of the bone. Drawn by whatever renders
// characters; also what a picture test measures.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::content {

enum class BodyShape { Box, Capsule, Sphere };

class BodyPart : public engine::Component {
  public:
    BodyShape shape = BodyShape::Box;
    // Full extents: a capsule is (diameter, length with caps, diameter) along
    // the bone's y, a sphere (diameter, diameter, diameter).
    glm::vec3 size{0.1f};
    glm::vec3 center{0.0f};  // in the bone's space
    glm::u8vec4 color{255, 255, 255, 255};
};

}  // namespace velmora::content
