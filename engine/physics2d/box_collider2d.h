#pragma once
// A box of `size` around `offset`, both in reference units, scaled by the
// object's local x/y scale. On an object with a Rigidbody2D it is part of
// that body; otherwise it is static and follows its object (an authored
// floor). Disabled or inactive, it takes no part.
#include <glm/glm.hpp>

#include "engine/core/component.h"

class b2Body;
class b2Fixture;

namespace velmora::engine {

class Rigidbody2D;
class PhysicsWorld2D;

class BoxCollider2D : public Component {
  public:
    ~BoxCollider2D() override;

    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& value) { size_ = value; }
    const glm::vec2& offset() const { return offset_; }
    void SetOffset(const glm::vec2& value) { offset_ = value; }
    float friction() const { return friction_; }
    void SetFriction(float value) { friction_ = value; }

    Rigidbody2D* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;

    bool inWorld_ = false;
    Rigidbody2D* body_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when not on a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    glm::vec4 lastShape_{0.0f};  // size and offset after scale, as built
    glm::vec2 lastPosition_{0.0f};
    float lastAngle_ = 0;
};

}  // namespace velmora::engine
