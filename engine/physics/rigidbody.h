#pragma once
// A simulated body. Its solid colliders are the Collider components on its
// object and on descendants that have no nearer Rigidbody.
//
// Modes: dynamic (gravity, forces, contacts push it) or kinematic (moved only
// by its transform, pushes dynamic bodies, still meets triggers). Whatever the
// mode, setting the object's position or rotation teleports the body at the
// next physics step. After each step a dynamic body's pose is written back to
// its object's transform.
//
// Drag follows the usual game-engine meaning: each step the velocity is
// multiplied by 1 / (1 + drag * step). A dynamic body that moves farther in
// one step than its volume is thin is swept (a ball inside the volume) and
// stopped where it would meet a solid, so fast falls do not tunnel.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace velmora::engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / s², spread over the next step
    Acceleration,    // distance / s², spread over the next step, mass ignored
    Impulse,         // mass * distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

// Axis locks, combinable.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Smooths what is drawn: between the end of a frame and the start of
    // the next the transform shows the pose blended between the last two
    // steps; game code (updates, contacts) always sees the simulated pose.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool value) { interpolate_ = value; }

    float mass() const { return mass_; }
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t value);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& value);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until woken (by WakeUp, a force, a
    // velocity change, a teleport or a contact from a moving body).
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    // The body's pose in the simulation (the object's transform at the last step).
    glm::vec3 position() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void ApplyMassAndMode();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravity();
    glm::vec3 LinearFactor() const;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool interpolate_ = false;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = kFreezeNone;

    // Simulation state, owned by PhysicsWorld.
    uint32_t bodyId_;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> colliders_;  // solid colliders, in compound child order
    glm::vec3 lastPosition_{0.0f};      // pose given to or read from the simulation
    glm::quat lastRotation_{1, 0, 0, 0};
    glm::vec3 stepFromPosition_{0.0f};  // pose before the last step
    glm::quat stepFromRotation_{1, 0, 0, 0};
    glm::vec3 ccdCenter_{0.0f};  // swept ball for fast motion, in the body's frame
    float ccdRadius_ = 0;
    bool showingBlend_ = false;  // the transform holds a blended pose
    glm::vec3 shownPosition_{0.0f};
    glm::quat shownRotation_{1, 0, 0, 0};
};

}  // namespace velmora::engine
