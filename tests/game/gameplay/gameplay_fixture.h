/*
 * Gives gameplay tests a known starting point and a way to advance time. SetUp resets the engine
 * and the Modules fields and leaves the game in play, and TearDown resets both again. Hero and
 * Steps then build and run a scene on top of that.
 */
#pragma once
// A clean engine and game state, and a stand-in for the runner: a body with
// a collider on the layer "KVT-Hero" at the origin, as Modules.mainCharacter.
#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/state/modules.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::game::testing {

class GameplayFixture : public engine::testing::EngineResetTest {
  protected:
    GameplayFixture() : EngineResetTest(5) {}

    static constexpr float kStep = 0.02f;  // one physics step per frame

    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
        Modules::ResetAllFields();
        // Assigned after the reset so that it cannot undo them. With "YES" the tutorial forgives
        // stumbles, so "NO" lets them count.
        Modules::gameGuide = "NO";
        Modules::statusGame = StatusGame::play;
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        // Modules fields such as mainCharacter point at scene objects, so they must not outlast
        // the scene.
        Modules::ResetAllFields();
    }

    engine::SceneObject* Hero(glm::vec3 at = glm::vec3(0.0f), bool kinematic = true) {
        engine::SceneObject* hero = engine::World::CreateObject("Hero");
        hero->SetLayer(engine::Layers::Register("KVT-Hero"));
        hero->transform().SetPosition(at);
        auto* body = hero->AddComponent<engine::Rigidbody>();
        body->SetKinematic(kinematic);
        // Gravity is the opposite of kinematic: a default hero stays put, the other kind falls.
        body->SetUseGravity(!kinematic);
        auto* box = hero->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 2, 1});
        // Centre 1 with height 2 spans y 0 to 2, so the object's position is at its feet.
        box->SetCenter({0, 1, 0});
        Modules::mainCharacter = hero;
        return hero;
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(kStep);
    }
};

}  // namespace velmora::game::testing
