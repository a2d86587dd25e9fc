#pragma once
// glm <-> Bullet conversions, for this module's sources only.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora::engine::bt {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform Pose(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// What a btCollisionObject's user index says it belongs to.
enum OwnerKind : int { kNone = 0, kCollider = 1, kBody = 2 };

// Broadphase groups. Static solids meet only dynamic bodies and body-borne
// triggers; kinematic bodies meet dynamic bodies and triggers, never statics.
enum Group : int {
    kDynamic = 1 << 0,
    kKinematic = 1 << 1,
    kStatic = 1 << 2,
    kTrigger = 1 << 3,
    kBodyTrigger = 1 << 4,
};
inline int MaskOf(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kStatic | kTrigger | kBodyTrigger;
        case kKinematic:
            return kDynamic | kTrigger | kBodyTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return kDynamic | kKinematic | kStatic | kTrigger;  // body trigger
    }
}

}  // namespace velmora::engine::bt

#include "engine/physics/collider.h"

namespace velmora::engine::bt {

// The collider behind a simulated object; `childIndex` picks the part of a
// body's compound (as contact points and ray results report it).
inline Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kCollider) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBody) return nullptr;
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace velmora::engine::bt
