/*
 * Reduces a sphere to one scaled radius, copied into all three components, which the shape,
 * closest-point and extent code reads back from x.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

namespace velmora::engine {

glm::vec3 SphereCollider::ScaledDimensions(const glm::vec3& lossyScale) const {
    glm::vec3 s = glm::abs(lossyScale);
    // The largest axis wins, so radius 0.5 under scale (1, -3, 2) gives 1.5.
    return glm::vec3(std::abs(radius_) * glm::max(s.x, glm::max(s.y, s.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& dimensions) const {
    return std::make_unique<btSphereShape>(glm::max(dimensions.x, 1e-4f));
}

glm::vec3 SphereCollider::ClosestPointInFrame(const glm::vec3& local,
                                              const glm::vec3& dimensions) const {
    float r = dimensions.x;
    float d = glm::length(local);
    // A point at the centre has d = 0 and returns here, before the division.
    return d <= r ? local : local * (r / d);
}

glm::vec3 SphereCollider::HalfExtentsInFrame(const glm::vec3& dimensions) const {
    return glm::vec3(dimensions.x);
}

}  // namespace velmora::engine
