#pragma once
// A 2D body for interface objects that fall and stack. It works in interface
// reference units, on the object's local x/y (so bodies that meet must share
// a parent, as a stack's panels and its floor do) and its local z angle.
// Its colliders are the BoxCollider2D components on the same object.
#include <glm/glm.hpp>

#include "engine/core/component.h"

class b2Body;

namespace velmora::engine {

class BoxCollider2D;
class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
    Force,    // mass * units / s², over the next step
    Impulse,  // mass * units / s, at once
};

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    BodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(BodyType2D value);
    float mass() const { return mass_; }
    void SetMass(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float drag() const { return drag_; }  // linear damping, per second
    void SetDrag(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    glm::vec2 velocity() const;  // units per second
    void SetVelocity(const glm::vec2& value);
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    void ApplySettings();
    void ApplyMass();

    BodyType2D bodyType_ = BodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    bool freezeRotation_ = false;

    b2Body* body_ = nullptr;  // owned by the Box2D world
    glm::vec2 lastPosition_{0.0f};
    float lastAngle_ = 0;
};

}  // namespace velmora::engine
