/*
 * Gives the track tests the authored track to run against. Load fills the piece pool by stepping
 * the frame loop and publishes the pool objects through game::Modules, and Streamer then puts a
 * terrain controller on a new camera object. The tests call Load first. The Modules fields are
 * shared state that outlives a test, so they are reset on both sides of each one.
 */
#pragma once
// The real authored track as the scenes hold it: the pool filled through
// the frame loop while "loading", the high stream, and the streamer on a
// camera object.
#include <gtest/gtest.h>

#include "content/track/track_world.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::content::testing {

class TrackWorld : public engine::testing::EngineResetTest {
  protected:
    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
        game::Modules::ResetAllFields();
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        game::Modules::ResetAllFields();
    }

    // The loading scene's part: returns the filled pool.
    game::CreatePoolTerrains* Load(float frame) {
        engine::SceneObject* poolObject = engine::World::CreateObject("PoolTerrains");
        engine::SceneObject* others = engine::World::CreateObject("PoolOthers");
        game::CreatePoolTerrains* pool = nullptr;
        {
            engine::BuildScope scope;
            pool = BuildTrackWorld(poolObject);
            BuildPoolOthers(others);
        }
        game::Modules::poolTerrains = poolObject;
        game::Modules::poolOthers = others;
        pool->CallStart();
        // The frame cap keeps a pool that never fills from hanging the run. The loop can therefore
        // end below 1, so a test that depends on a full pool has to check GetPercent itself.
        for (int i = 0; i < 10000 && pool->GetPercent() < 1; ++i)
            engine::FrameLoop::RunFrame(frame);
        return pool;
    }

    game::TerrainController* Streamer() {
        engine::SceneObject* camera = engine::World::CreateObject("MainCamera");
        game::TerrainController* t = nullptr;
        {
            engine::BuildScope scope;
            t = AttachTrackStreamer(camera);
        }
        // The controller goes through one frame before the caller sees it.
        engine::FrameLoop::RunFrame(1.0f / 60);
        return t;
    }
};

}  // namespace velmora::content::testing
