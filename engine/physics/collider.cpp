/*
 * Places a collider in the world and answers point and box queries on it, while PhysicsWorld does
 * the simulating. Queries recompute the frame from the current transform, move the point into that
 * frame, and leave the shape-specific part to the virtual methods. Enabling and disabling only
 * enter and leave the world.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace velmora::engine {

namespace {
uint32_t NextColliderId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

Collider::Collider() : id_(NextColliderId()) {}

Collider::~Collider() {
    if (inWorld_) PhysicsWorld::Instance().RemoveCollider(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    // A trigger and a solid are simulated differently: re-enter the world.
    bool wasIn = inWorld_;
    // The flag changes only while the collider is out, so removal still sees the old kind and
    // adding sees the new one.
    if (wasIn) PhysicsWorld::Instance().RemoveCollider(*this);
    isTrigger_ = value;
    if (wasIn) PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Instance().AddCollider(*this); }

void Collider::OnDisable() { PhysicsWorld::Instance().RemoveCollider(*this); }

ColliderFrame Collider::ComputeFrame() const {
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    ColliderFrame f;
    f.rotation = t.rotation();
    // The centre is scaled along the object's own axes before it is rotated; the other order would
    // skew it under uneven scale.
    f.position = t.position() + f.rotation * (center_ * scale);
    f.dimensions = ScaledDimensions(scale);
    return f;
}

void Collider::RebuildShape(const glm::vec3& dimensions) {
    // The assignment destroys the previous shape, and Bullet holds shapes by raw pointer, so users
    // of the old one must be given the new one.
    shape_ = CreateShape(dimensions);
    shape_->setUserPointer(this);
}

Bounds Collider::bounds() const {
    ColliderFrame f = ComputeFrame();
    glm::mat3 r = glm::mat3_cast(f.rotation);
    // Absolute entries add up each axis's reach whatever its sign: half sizes (2, 1, 1) turned 90
    // degrees about Z become (1, 2, 1).
    glm::mat3 absR(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    return Bounds{f.position, absR * HalfExtentsInFrame(f.dimensions)};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    ColliderFrame f = ComputeFrame();
    glm::vec3 local = glm::inverse(f.rotation) * (point - f.position);
    return f.position + f.rotation * ClosestPointInFrame(local, f.dimensions);
}

bool Collider::ContainsPoint(const glm::vec3& point) const {
    // In the frame an inside point comes back unchanged, with no rounding.
    ColliderFrame f = ComputeFrame();
    glm::vec3 local = glm::inverse(f.rotation) * (point - f.position);
    return ClosestPointInFrame(local, f.dimensions) == local;
}

}  // namespace velmora::engine
