/*
 * Tests build on this fixture to lay track without a scene file. Piece specs become templates, the
 * templates become pooled instances, and a controller on a camera object then lays those
 * instances. The pool is published through the static Modules state, so it outlives the call that
 * fills it and has to be reset between tests. Creating the controller already runs a frame, so
 * whatever that frame should find, pool included, must be in place before.
 */
#pragma once
// Small track scenes built in code: pieces of a given code and length, a
// pool filled through the real frame loop, and the streamer over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace velmora::game::testing {

// Tests fill this by position, as in {"P0", 10}, so code and length have to stay the first two
// fields.
struct PieceSpec {
    std::string code;
    float length = 10;
    StringList variants = {};
    int percentRan = 0;
    bool supportMenu = true;
};

class TrackFixture : public engine::testing::EngineResetTest {
  protected:
    TrackFixture() : EngineResetTest(11) {}
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::log::SetQuiet(true);
        EngineResetTest::SetUp();
        Modules::ResetAllFields();
        // Set after the reset, so that the reset cannot undo it.
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        Modules::ResetAllFields();
        // Statics outlive a test; left alone, these two could still point at objects of the one
        // that just ended.
        TerrainController::groundNear = nullptr;
        TerrainController::showMessageBonusRoad = nullptr;
    }

    static engine::ObjectTemplate Piece(const PieceSpec& piece) {
        // The builder holds its own copy of the spec, because instances are made later, when the
        // caller's spec may be gone.
        return engine::ObjectTemplate(piece.code, [piece](engine::SceneObject& root) {
            auto* info = root.AddComponent<TerrainInformation>();
            info->codeTerrain = piece.code;
            info->lengthTerrain = piece.length;
            info->listTerrainRan = piece.variants;
            info->percentRan = piece.percentRan;
            info->supportMenu = piece.supportMenu;
        });
    }

    // The pool with these templates and scenes, filled one instance per step.
    CreatePoolTerrains* FillPool(const std::vector<PieceSpec>& pieces,
                                 const std::vector<StringList>& scenes) {
        engine::SceneObject* object = engine::World::CreateObject("PoolTerrains");
        auto* pool = object->AddComponent<CreatePoolTerrains>();
        for (const PieceSpec& p : pieces) pool->listTypeTerrain.push_back(Piece(p));
        for (const StringList& codes : scenes)
            pool->listSceneTerrain.push_back(ListCodeTerrain{codes});
        Modules::poolTerrains = object;
        // Both lists and the shared pool reference are set before the pool starts.
        pool->CallStart();
        // The cap of 1000 frames ends the wait for a pool that does not reach 1.
        for (int i = 0; i < 1000 && pool->GetPercent() < 1; ++i)
            engine::FrameLoop::RunFrame(kFrame);
        return pool;
    }

    TerrainController* Streamer(int front, std::vector<int> normal, std::vector<int> bonus = {}) {
        engine::SceneObject* camera = engine::World::CreateObject("MainCamera");
        auto* streamer = camera->AddComponent<TerrainController>();
        streamer->maxShowTerrainFront = front;
        // One number serves both directions: 3 allows three pieces in front and three behind.
        streamer->maxShowTerrainBack = front;
        streamer->listIndexScenesNormal = std::move(normal);
        streamer->listIndexScenesBonus = std::move(bonus);
        engine::FrameLoop::RunFrame(kFrame);  // its first frame
        return streamer;
    }

    // An empty reference gives "", so tests can compare it like any code.
    static std::string CodeOf(const ObjectRef& piece) {
        return piece ? piece->GetComponent<TerrainInformation>()->codeTerrain : "";
    }
    // Unlike CodeOf, this needs a reference that holds a piece.
    static float DepthOf(const ObjectRef& piece) { return piece->transform().localPosition().z; }

    // Position in the current scene of every piece on the track.
    static std::vector<int> Positions(const TerrainController& t) {
        std::vector<int> out;
        const auto& instances = t.CurrentInstances();
        for (const ObjectRef& piece : t.listShowTerrain)
            for (size_t i = 0; i < instances.size(); ++i)
                if (instances[i].Get() == piece.Get()) out.push_back(static_cast<int>(i));
        return out;
    }

    // Runs frames and records the position of every piece laid meanwhile.
    std::vector<int> RunAndRecordLaid(TerrainController& t, int frames) {
        std::vector<int> laid;
        // Starting from the present last piece keeps those laid before the call out of the record.
        engine::SceneObject* newest =
            t.listShowTerrain.empty() ? nullptr : t.listShowTerrain.back().Get();
        for (int i = 0; i < frames; ++i) {
            engine::FrameLoop::RunFrame(kFrame);
            // A new last piece is the sign of a laying, so a frame adds at most one entry.
            if (t.listShowTerrain.empty() || t.listShowTerrain.back().Get() == newest) continue;
            newest = t.listShowTerrain.back().Get();
            // Relies on the newest piece belonging to the current scene, since Positions skips
            // others.
            laid.push_back(Positions(t).back());
        }
        return laid;
    }
};

}  // namespace velmora::game::testing
