#pragma once
// A fresh world, frame loop and physics settings for each test, and helpers
// to build the small scenes the tests need.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine::testing {

// Records what the physics delivers to its object.
class ContactRecorder : public Component {
  public:
    std::vector<Collision> enters, exits;
    std::vector<std::string> triggerEnters, triggerExits;
    std::vector<std::string> log;  // "+name" / "-name" for contacts, in order
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        log.push_back("+" + (c.gameObject ? c.gameObject->name() : std::string("?")));
    }
    void OnCollisionExit(const Collision& c) override {
        exits.push_back(c);
        log.push_back("-" + (c.gameObject ? c.gameObject->name() : std::string("?")));
    }
    void OnTriggerEnter(Collider& other) override {
        triggerEnters.push_back(other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        triggerExits.push_back(other.gameObject().name());
    }
};

// A runner-like hero: a body on the root (no rotation, no z motion) and its
// volume on the child "myCollider", an upright capsule of radius 0.5 and
// height 1 scaled to 1 x 2 x 1, whose bottom is the root's position. "pointCheckRay" sits inside
// the volume.
struct Hero {
    SceneObject* root;
    SceneObject* volume;
    SceneObject* pointCheckRay;
    Rigidbody* body;
    ContactRecorder* events;
};

class PhysicsTest : public EngineResetTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/50 s: one physics step each.
    static void Steps(int count);
    static SceneObject* Box(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size, SceneObject* parent = nullptr);
    static Hero MakeHero(const glm::vec3& position);
    static SceneObject* Trigger(const std::string& name, const glm::vec3& position, float radius);
};

}  // namespace velmora::engine::testing
