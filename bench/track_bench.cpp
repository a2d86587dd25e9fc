// The track's costs: the after-frame streamer step with the full pool, a
// whole frame of the streaming track (physics following the pieces), the
// pool filling per instance, and the memory of the filled pool. Ratios are
// against an empty frame measured in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "bench/filled_track_pool.h"
#include "content/track/track_world.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"

namespace {

using namespace velmora;

// Puts the static engine and game state back to a known start, with the same random seed each
// time, so that one benchmark's track does not affect the next.
void CleanWorld() {
    engine::log::SetQuiet(true);
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::Time::Reset();
    engine::Random::InitState(1);
    game::Modules::ResetAllFields();
    game::Modules::gameGuide = "NO";
}

// Call it after CleanWorld(), since a later reset empties the world the pool was built in. The
// returned pool is borrowed, not owned by the caller.
game::CreatePoolTerrains* FillPool() { return bench::FillTrackPool(); }

// Fills the pool before attaching the streamer, runs one frame, then switches to play and resets
// the terrain. The pointer it returns is good until the next CleanWorld().
game::TerrainController* PlayingTrack() {
    CleanWorld();
    FillPool();
    engine::SceneObject* camera = engine::World::CreateObject("MainCamera");
    game::TerrainController* t = nullptr;
    {
        engine::BuildScope scope;
        t = content::AttachTrackStreamer(camera);
    }
    engine::FrameLoop::RunFrame(1.0f / 60);
    game::Modules::statusGame = game::StatusGame::play;
    t->ResetTerrain();
    for (int i = 0; i < 120; ++i)
        engine::FrameLoop::RunFrame(1.0f / 60);  // past the first spread resets
    return t;
}

// Averages 2000 frames with no objects in the world. Because it cleans first, it must be called
// before PlayingTrack(), not after.
double EmptyFrameSeconds() {
    CleanWorld();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i) engine::FrameLoop::RunFrame(1.0f / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kFrames;
}

void BM_TrackAfterFrameStep(benchmark::State& state) {
    game::TerrainController* t = PlayingTrack();
    // The loop calls LateUpdate() directly and never RunFrame(), so the step's time is set by
    // hand. Physics and the rest of the frame stay out of the figure.
    engine::Time::deltaTime = 1.0f / 60;
    for (auto _ : state) t->LateUpdate();
    state.counters["pieces"] = static_cast<double>(t->listShowTerrain.size());
    CleanWorld();
}
BENCHMARK(BM_TrackAfterFrameStep);

void BM_TrackWholeFrame(benchmark::State& state) {
    const double empty = EmptyFrameSeconds();
    PlayingTrack();
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        engine::FrameLoop::RunFrame(1.0f / 60);
        ++frames;
    }
    // Total wall time over frames run, with the divisor held at 1 or more. At 0.2 ms per frame
    // against an empty 0.01 ms, vs_empty_frame is 20.
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["vs_empty_frame"] = perFrame / empty;
    CleanWorld();
}
BENCHMARK(BM_TrackWholeFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolFillPerInstance(benchmark::State& state) {
    int64_t instances = 0;
    for (auto _ : state) {
        // Tearing down the previous pool is not part of filling one, so the clock stops while the
        // world is cleaned.
        state.PauseTiming();
        CleanWorld();
        state.ResumeTiming();
        instances += FillPool()->totalObject;
    }
    state.SetItemsProcessed(instances);
    // The rate flag divides instances by time and the invert flag turns that into seconds per
    // instance. For 2000 instances in 10 ms, the rate is 200000 a second and the result 0.000005
    // s, which the console prints with a micro suffix.
    state.counters["us_per_instance"] = benchmark::Counter(
        static_cast<double>(instances), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    CleanWorld();
}
BENCHMARK(BM_PoolFillPerInstance)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilledPoolMemory(benchmark::State& state) {
    for (auto _ : state) {
        CleanWorld();
        // Shared meshes are built on the first fill; measure a second one.
        FillPool();
        // Releases the first pool before the baseline is read, so the growth measured below
        // belongs to the second fill alone.
        CleanWorld();
        const size_t before = mallinfo2().uordblks;
        const size_t objectsBefore = engine::World::ObjectCount();
        game::CreatePoolTerrains* pool = FillPool();
        // Growth of the bytes malloc has in use, in KiB. It is read straight after the fill,
        // before anything else is built in the world.
        state.counters["pool_kib"] = static_cast<double>(mallinfo2().uordblks - before) / 1024.0;
        state.counters["objects"] =
            static_cast<double>(engine::World::ObjectCount() - objectsBefore);
        state.counters["instances"] = pool->totalObject;
    }
    CleanWorld();
}
// One pass is enough: the counters are the result, and a further pass would only overwrite them.
// The reported time covers both fills and the cleaning.
BENCHMARK(BM_FilledPoolMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
