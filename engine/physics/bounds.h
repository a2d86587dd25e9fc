#pragma once
// An axis-aligned box in world space: a collider's bounds, as the game tests
// "is this point inside that obstacle's box".
#include <glm/glm.hpp>

namespace velmora::engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // Inclusive of the faces.
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;
};

}  // namespace velmora::engine
