/*
 * Turns a radius, height and axis into a capsule in world units. ScaledDimensions packs radius,
 * half straight length and axis index into one vector, and the other three methods unpack it in
 * the collider's own frame, so all four must agree on that layout.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

namespace velmora::engine {

glm::vec3 CapsuleCollider::ScaledDimensions(const glm::vec3& lossyScale) const {
    glm::vec3 s = glm::abs(lossyScale);
    int a = direction_;
    float axisScale = s[a];
    float crossScale = glm::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    float r = std::abs(radius_) * crossScale;
    // At scale (1, 3, 2) the default capsule gets r = 0.5 * 2 = 1 and 2 * 3 * 0.5 - 1 = 2. A
    // height below the diameter clamps to 0, leaving a sphere.
    float halfLength = glm::max(std::abs(height_) * axisScale * 0.5f - r, 0.0f);
    return {r, halfLength, static_cast<float>(a)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& dimensions) const {
    float r = glm::max(dimensions.x, 1e-4f);
    // Bullet's capsule height leaves out the caps.
    float straight = dimensions.y * 2.0f;
    switch (static_cast<int>(dimensions.z)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

glm::vec3 CapsuleCollider::ClosestPointInFrame(const glm::vec3& local,
                                               const glm::vec3& dimensions) const {
    int a = static_cast<int>(dimensions.z);
    glm::vec3 onAxis(0.0f);
    onAxis[a] = glm::clamp(local[a], -dimensions.y, dimensions.y);
    glm::vec3 d = local - onAxis;
    float len = glm::length(d);
    // Inside points return untouched, which ContainsPoint compares for; this also keeps len = 0
    // out of the division.
    return len <= dimensions.x ? local : onAxis + d * (dimensions.x / len);
}

glm::vec3 CapsuleCollider::HalfExtentsInFrame(const glm::vec3& dimensions) const {
    glm::vec3 half(dimensions.x);
    half[static_cast<int>(dimensions.z)] += dimensions.y;
    return half;
}

}  // namespace velmora::engine
