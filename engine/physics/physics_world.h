#pragma once
// The 3D simulation, an engine system stepped by the frame loop.
//
// Each fixed step:
//   1. static colliders and triggers take their object's world transform
//      (changed ones only; their bounds are refreshed); kinematic bodies take
//      their object's pose; a dynamic body whose object was moved by code is
//      teleported there;
//   2. the simulation advances by the fixed step;
//   3. dynamic bodies write their pose back to their objects;
//   4. contact and trigger begin/end events are delivered (ContactTracker).
// Interpolating bodies show a blended pose from the end of the frame (before
// drawing) to the start of the next, and their simulated pose otherwise.
// The system (re)registers with the frame loop whenever a collider or body
// is enabled, so it is back after a FrameLoop::Reset once the next scene
// builds its colliders.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/physics/contact_tracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace velmora::engine {

class Collider;
class Rigidbody;
struct ColliderFrame;

class PhysicsWorld : public EngineSystem {
  public:
    static PhysicsWorld& Instance();
    ~PhysicsWorld() override;

    // Registers with the frame loop (idempotent).
    void Install();
    void BeginFrame() override;
    void FixedStep(float fixedDelta) override;
    void EndFrame() override;

    void SetGravity(const glm::vec3& gravity);
    const glm::vec3& gravity() const { return gravity_; }
    // Brings static colliders, triggers and bodies in line with their objects.
    void SyncTransforms();
    // Syncs unless a step or an earlier query already did in this frame.
    void SyncForQuery();
    // Back to a fresh world's settings (tests).
    void ResetSettings();

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const ContactTracker& contacts() const { return contacts_; }
    // A body's solid colliders, in its compound's order.
    static const std::vector<Collider*>& CollidersOf(const Rigidbody& body);

    // Component hooks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ReAddBody(Rigidbody& body);  // after a mode change

  private:
    PhysicsWorld();
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void SyncStandalone(Collider& collider);
    void SyncBody(Rigidbody& body);
    void RebuildCompound(Rigidbody& body);
    // A body part's frame relative to its body's pose.
    static ColliderFrame RelativeFrame(const Collider& collider, const glm::vec3& bodyPosition,
                                       const glm::quat& bodyRotation);
    void ReattachAll();
    void WriteBack();
    void ClampFastMotion(Rigidbody& body);
    void WakeBodiesTouching(const Collider& moved);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> scratch_;
    ContactTracker contacts_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool reattach_ = false;
    uint64_t lastSyncFrame_ = ~0ull;
};

}  // namespace velmora::engine
