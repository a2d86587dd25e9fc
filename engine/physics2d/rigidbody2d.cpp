/*
 * Holds a body's settings in its own fields and forwards them to Box2D while a Box2D body exists.
 * Setters may therefore run before the component is enabled: AddBody applies the stored values
 * when it creates the body. Velocities and forces are not stored, so without a body they are
 * dropped. Lengths are divided by kScale on the way in and multiplied on the way out.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/physics2d/physics_world2d.h"

namespace velmora::engine {

namespace {
constexpr float kScale = PhysicsWorld2D::kUnitsPerMetre;

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (body_) PhysicsWorld2D::Instance().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Instance().AddBody(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld2D::Instance().RemoveBody(*this); }

void Rigidbody2D::SetBodyType(BodyType2D value) {
    bodyType_ = value;
    ApplySettings();
}

void Rigidbody2D::SetMass(float value) {
    // Kept above zero so that a dynamic body has a usable mass.
    mass_ = std::max(value, 1e-6f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    ApplySettings();
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = std::max(value, 0.0f);
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    ApplySettings();
}

// ApplyMass comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
// fixtures.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToBox2D(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetFixedRotation(freezeRotation_);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || bodyType_ != BodyType2D::Dynamic) return;
    // The mass is a setting of the body, not of its boxes' areas.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0) {
        // Rotational inertia grows in proportion to mass: fixtures giving mass 4 and inertia 2,
        // with mass_ 1, end up with inertia 0.5.
        data.I *= mass_ / data.mass;
    } else {
        data.center.SetZero();
        data.I = mass_;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return glm::vec2(0.0f);
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x * kScale, v.y * kScale};
}

void Rigidbody2D::SetVelocity(const glm::vec2& value) {
    if (body_) body_->SetLinearVelocity(b2Vec2(value.x / kScale, value.y / kScale));
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!body_) return;
    // For mass 1, a force of 100 becomes 1 N, which accelerates by 1 m/s², or 100 units/s².
    b2Vec2 f(force.x / kScale, force.y / kScale);
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(f, true);
    else
        body_->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace velmora::engine
