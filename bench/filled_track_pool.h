#pragma once
// The authored track's pool, filled the way the loading scene fills it: one
// piece a physics step until it is whole. Shared by the track and runner
// benchmarks.
#include "content/track/track_world.h"
#include "engine/core/frame_loop.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"

namespace velmora::bench {

inline game::CreatePoolTerrains* FillTrackPool() {
    engine::SceneObject* poolObject = engine::World::CreateObject("PoolTerrains");
    game::CreatePoolTerrains* pool = nullptr;
    {
        engine::BuildScope scope;
        pool = content::BuildTrackWorld(poolObject);
    }
    game::Modules::poolTerrains = poolObject;
    pool->CallStart();
    while (pool->GetPercent() < 1) engine::FrameLoop::RunFrame(0.02f);
    return pool;
}

}  // namespace velmora::bench
