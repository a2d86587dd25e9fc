/*
 * Builds the small scenes of the physics tests and moves them forward in time. Set-up resets the
 * engine and then the physics settings, the builders place objects with colliders in the World,
 * and Steps runs whole frames, in which physics moves the bodies and reports to the recorders.
 */
#include "tests/engine/physics/physics_test_fixture.h"

namespace velmora::engine::testing {

void PhysicsTest::SetUp() {
    EngineResetTest::SetUp();
    // The settings live in a shared instance, so gravity changed by one test would otherwise carry
    // over into the next.
    PhysicsWorld::Instance().ResetSettings();
}

void PhysicsTest::TearDown() { EngineResetTest::TearDown(); }

void PhysicsTest::Steps(int count) {
    for (int i = 0; i < count; ++i) FrameLoop::RunFrame(0.02f);
}

SceneObject* PhysicsTest::Box(const std::string& name, const glm::vec3& position,
                              const glm::vec3& size, SceneObject* parent) {
    SceneObject* o = World::CreateObject(name, parent);
    // Set in world space, after parenting, so a box with a parent still lands at the given place.
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

Hero PhysicsTest::MakeHero(const glm::vec3& position) {
    Hero h;
    h.root = World::CreateObject("Hero");
    h.root->transform().SetPosition(position);
    h.body = h.root->AddComponent<Rigidbody>();
    h.body->SetConstraints(kFreezeRotation | kFreezePositionZ);
    h.events = h.root->AddComponent<ContactRecorder>();
    h.volume = World::CreateObject("myCollider", h.root);
    h.volume->transform().SetLocalPosition({0, 1, 0});
    h.volume->transform().SetLocalScale({1, 2, 1});
    h.volume->AddComponent<CapsuleCollider>()->SetHeight(1.0f);
    h.pointCheckRay = World::CreateObject("pointCheckRay", h.root);
    h.pointCheckRay->transform().SetLocalPosition({0, 1, 0});
    return h;
}

SceneObject* PhysicsTest::Trigger(const std::string& name, const glm::vec3& position,
                                  float radius) {
    SceneObject* o = World::CreateObject(name);
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetTrigger(true);
    return o;
}

}  // namespace velmora::engine::testing
