#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

namespace velmora::engine {

glm::vec3 BoxCollider::ScaledDimensions(const glm::vec3& lossyScale) const {
    return glm::abs(size_ * lossyScale);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& dimensions) const {
    glm::vec3 half = glm::max(dimensions * 0.5f, glm::vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Thin boxes: keep the margin inside the box so its faces stay exact.
    float minHalf = glm::min(half.x, glm::min(half.y, half.z));
    // btBoxShape::setMargin keeps the outer extents.
    if (minHalf < 0.08f) shape->setMargin(minHalf * 0.5f);
    return shape;
}

glm::vec3 BoxCollider::ClosestPointInFrame(const glm::vec3& local,
                                           const glm::vec3& dimensions) const {
    glm::vec3 half = dimensions * 0.5f;
    return glm::clamp(local, -half, half);
}

glm::vec3 BoxCollider::HalfExtentsInFrame(const glm::vec3& dimensions) const {
    return dimensions * 0.5f;
}

}  // namespace velmora::engine
