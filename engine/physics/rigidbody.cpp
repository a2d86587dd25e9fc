/*
 * Holds one Bullet rigid body per component and turns the component's settings into Bullet state.
 * Enabling hands the body to PhysicsWorld, which steps it, fills its compound shape from the
 * colliders and writes the pose back. Most setters store a value and then push it through an Apply
 * helper. ApplyMassAndMode is the widest of these: it ends with the axis factors and gravity, and
 * PhysicsWorld runs it again when it adds the body or rebuilds its compound.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace velmora::engine {

using bt::ToBt;
using bt::ToGlm;

namespace {
// Starts at 1 because the broadphase filter reads user index 0 as "no owning body".
uint32_t NextBodyId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

Rigidbody::Rigidbody() : bodyId_(NextBodyId()) {
    // Stands in until there are solid colliders; PhysicsWorld goes back to it when the compound
    // has no children.
    empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(bt::kBody);
    body_->setUserIndex2(static_cast<int>(bodyId_));
    // Gravity is ours to set per body (useGravity, world setting).
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setFriction(0.6f);
    body_->setRestitution(0.0f);
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // The world clears inWorld_ in its own destructor, so a body that outlives it does not call
    // into it here.
    if (inWorld_) PhysicsWorld::Instance().RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Instance().AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Instance().RemoveBody(*this); }

void Rigidbody::SetKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    ApplyMassAndMode();
    // The collision group and mask are set when a body is added, so a mode change needs a re-add.
    if (inWorld_) PhysicsWorld::Instance().ReAddBody(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    ApplyGravity();
}

void Rigidbody::SetMass(float value) {
    // Bullet treats zero mass as static, so a dynamic body keeps a tiny positive one.
    mass_ = std::max(value, 1e-6f);
    ApplyMassAndMode();
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(value, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetConstraints(uint32_t value) {
    constraints_ = value;
    ApplyFactors();
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBt(value * LinearFactor()));
    // A zero velocity does not wake a sleeping body.
    if (value != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBt(value) * body_->getAngularFactor());
    if (value != glm::vec3(0.0f)) body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the mass cancels out.
            body_->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Written directly to the velocity, so frozen axes are masked here; Bullet's force and
            // impulse calls apply the linear factor themselves.
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force * LinearFactor()));
            break;
    }
    body_->activate(true);
}

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    body_->forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (isKinematic_) return;
    body_->activate(true);
}

glm::vec3 Rigidbody::position() const { return ToGlm(body_->getWorldTransform().getOrigin()); }

glm::vec3 Rigidbody::LinearFactor() const {
    return {constraints_ & kFreezePositionX ? 0.0f : 1.0f,
            constraints_ & kFreezePositionY ? 0.0f : 1.0f,
            constraints_ & kFreezePositionZ ? 0.0f : 1.0f};
}

void Rigidbody::ApplyFactors() {
    body_->setLinearFactor(ToBt(LinearFactor()));
    body_->setAngularFactor(btVector3(constraints_ & kFreezeRotationX ? 0.0f : 1.0f,
                                      constraints_ & kFreezeRotationY ? 0.0f : 1.0f,
                                      constraints_ & kFreezeRotationZ ? 0.0f : 1.0f));
    // Locked axes also stop at once.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::ApplyMassAndMode() {
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Used while there are no solid colliders; Bullet reads a zero inertia as an axis that
        // cannot turn.
        btVector3 inertia(1, 1, 1);
        if (compound_ && compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        // Left over from kinematic mode. A plain activate does not replace this state, and the
        // body could never fall asleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION)
            body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    body_->updateInertiaTensor();
    ApplyFactors();
    // Must follow setMassProps: Bullet stores gravity as a force, acceleration times the current
    // mass.
    ApplyGravity();
}

void Rigidbody::ApplyDamping() {
    // Per step v *= 1 / (1 + drag * dt); Bullet damps by (1 - d)^dt.
    float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    // With drag 5 and dt 0.02, perStep is 1 / 1.1 = 0.909 and d = 1 - 0.909^50, about 0.991;
    // Bullet's (1 - d)^0.02 gives 0.909 again.
    auto toBullet = [dt](float drag) {
        float perStep = 1.0f / (1.0f + drag * dt);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
    };
    body_->setDamping(toBullet(drag_), toBullet(angularDrag_));
}

void Rigidbody::ApplyGravity() {
    bool on = useGravity_ && !isKinematic_;
    glm::vec3 g = on ? PhysicsWorld::Instance().gravity() : glm::vec3(0.0f);
    body_->setGravity(ToBt(g));
}

}  // namespace velmora::engine
