#pragma once
// Base of the box, sphere and capsule volumes.
//
// A solid collider on an object that has a Rigidbody on itself or an ancestor
// becomes part of that body; any other collider is static. Static colliders,
// and triggers, follow their object's world transform (position, rotation and
// scale) at the start of every physics step: moving the object is how the
// track slides under the runner. Triggers never push; they report enter and
// exit. A collider that is disabled, or whose object is inactive, is removed
// from the simulation and is invisible to rays and overlaps.
//
// Scale: the shape is sized by the object's world (lossy) scale; a sphere
// takes the largest axis, a capsule's radius the larger of its two cross axes.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace velmora::engine {

class Rigidbody;
class PhysicsWorld;

// A collider's frame in world space: the object's rotation, the centre moved
// by the object's scale, and the shape's dimensions in world units.
struct ColliderFrame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 dimensions{0.0f};  // shape specific, already scaled
};

class Collider : public Component {
  public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& value) { center_ = value; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);

    // The body this collider belongs to or, for a trigger, rides on (none
    // for static colliders and while the collider is not in the simulation).
    // A body's contacts and trigger events reach its object's components too.
    Rigidbody* attachedRigidbody() const { return body_ ? body_ : triggerOwner_; }

    // World-space axis-aligned box around the volume, from the current transform.
    Bounds bounds() const;
    // The point of the volume nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    bool ContainsPoint(const glm::vec3& point) const;

    // Stable id for contact bookkeeping (never reused).
    uint32_t colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider();
    // Shape dimensions in world units for a world scale.
    virtual glm::vec3 ScaledDimensions(const glm::vec3& lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& dimensions) const = 0;
    // In the collider's frame: nearest point of the volume, and the half size
    // of the box around it.
    virtual glm::vec3 ClosestPointInFrame(const glm::vec3& local,
                                          const glm::vec3& dimensions) const = 0;
    virtual glm::vec3 HalfExtentsInFrame(const glm::vec3& dimensions) const = 0;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    ColliderFrame ComputeFrame() const;
    void RebuildShape(const glm::vec3& dimensions);

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    uint32_t id_;

    // Simulation state, owned by PhysicsWorld.
    bool inWorld_ = false;
    Rigidbody* body_ = nullptr;          // solid part of this body
    Rigidbody* triggerOwner_ = nullptr;  // trigger riding on this body
    std::unique_ptr<btCollisionShape> shape_;
    // Standalone colliders only; kept (out of the world) while disabled.
    std::unique_ptr<btCollisionObject> object_;
    ColliderFrame frame_;  // as last given to the simulation; relative to the body for body parts
    glm::mat4 lastMatrix_{0.0f};  // object matrix at the last sync
    glm::vec3 lastCenter_{0.0f};
    glm::vec3 lastDimensionsKey_{-1.0f};
    int childIndex_ = -1;  // in the body's compound
};

}  // namespace velmora::engine
