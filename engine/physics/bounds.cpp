/*
 * Builds boxes as centre plus half size, and tests them by comparing centre distances with half
 * sizes on each axis.
 */
#include "engine/physics/bounds.h"

namespace velmora::engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Touching faces count: centres 2 apart with half sizes 1 and 1 intersect.
bool Bounds::Intersects(const Bounds& other) const {
    glm::vec3 d = glm::abs(other.center - center);
    glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

}  // namespace velmora::engine
