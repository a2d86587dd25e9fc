/*
 * Registers the box with the shared 2D world while enabled, and withdraws it on disable or, if
 * still registered, on destruction.
 */
#include "engine/physics2d/box_collider2d.h"

#include "engine/physics2d/physics_world2d.h"

namespace velmora::engine {

BoxCollider2D::~BoxCollider2D() {
    if (inWorld_) PhysicsWorld2D::Instance().RemoveCollider(*this);
}

void BoxCollider2D::OnEnable() { PhysicsWorld2D::Instance().AddCollider(*this); }

void BoxCollider2D::OnDisable() { PhysicsWorld2D::Instance().RemoveCollider(*this); }

}  // namespace velmora::engine
