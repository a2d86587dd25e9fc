// Frame cost of the engine core: a scene of 10,000 objects, 2,000 of them
// with a per-frame component, and 1,000 timers waiting.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"

namespace velmora::engine {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};

struct Waiter : Component {};

void BuildScene(int objects, int updaters, int timers) {
    World::Reset();
    FrameLoop::Reset();
    SceneObject* root = World::CreateObject("Root");
    SceneObject* group = root;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < objects; ++i) {
        if (i % 100 == 0) group = World::CreateObject("Group", root);
        SceneObject* o = World::CreateObject("Item", group);
        if (i < updaters) o->AddComponent<Spinner>();
        if (i < timers) waiters.push_back(o->AddComponent<Waiter>());
    }
    // Far in the future, so they stay pending and are scanned every frame.
    for (Waiter* w : waiters) w->Invoke("Never", 1e6f, [] {});
    FrameLoop::RunFrame(1.0f / 60);
}

void BM_CoreFrame(benchmark::State& state) {
    BuildScene(10000, 2000, 1000);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(World::ObjectCount());
    World::Reset();
    FrameLoop::Reset();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

// The baseline in the same run: an empty world's frame.
void BM_CoreFrameEmpty(benchmark::State& state) {
    BuildScene(0, 0, 0);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60);
    World::Reset();
    FrameLoop::Reset();
}
BENCHMARK(BM_CoreFrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyObject(benchmark::State& state) {
    World::Reset();
    for (auto _ : state) {
        SceneObject* o = World::CreateObject("Temp");
        o->AddComponent<Waiter>();
        World::Destroy(o);
        World::FlushDestroyed();
    }
    World::Reset();
}
BENCHMARK(BM_CreateAndDestroyObject);

}  // namespace
}  // namespace velmora::engine
