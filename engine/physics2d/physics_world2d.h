#pragma once
// The 2D simulation, stepped by the frame loop at every fixed step:
// bodies and static colliders moved by code are placed where their objects
// are, the world advances, and dynamic bodies write their local x/y and z
// angle back. Box2D works in metres; 100 reference units make one metre, so
// a panel of a few hundred units behaves like an object of a few metres.
// Gravity is set in reference units per second squared.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

class b2World;
class b2Body;

namespace velmora::engine {

class Rigidbody2D;
class BoxCollider2D;

class PhysicsWorld2D : public EngineSystem {
  public:
    static constexpr float kUnitsPerMetre = 100.0f;
    static PhysicsWorld2D& Instance();
    ~PhysicsWorld2D() override;

    void Install();
    void FixedStep(float fixedDelta) override;

    void SetGravity(const glm::vec2& unitsPerSecond2);
    glm::vec2 gravity() const;
    void ResetSettings();

    // Component hooks.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(BoxCollider2D& collider);
    void RemoveCollider(BoxCollider2D& collider);

    b2World& box2d() { return *world_; }

  private:
    PhysicsWorld2D();
    void Attach(BoxCollider2D& collider);
    void Detach(BoxCollider2D& collider);
    void BuildFixture(BoxCollider2D& collider, b2Body& on, const glm::vec4& shape);
    static glm::vec4 ShapeOf(const BoxCollider2D& collider);
    void Sync();
    void WriteBack();

    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<BoxCollider2D*> colliders_;
};

}  // namespace velmora::engine
