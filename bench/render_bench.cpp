// Cost of rendering a frame of the track: ~300 boxes in 10 materials, drawn
// off-screen through the GL backend (llvmpipe on machines without a GPU).
// Counters: draw calls per frame, and the same frame with merging undone
// (one material per box) as the baseline.
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

using namespace velmora::engine;

void BuildTrack(int materialsCount) {
    World::Reset();
    FrameLoop::Reset();
    SceneObject* cameraObject = World::CreateObject("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 6, -8});
    cameraObject->transform().SetLocalEulerAngles({20, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    RenderSettings::fog = true;
    std::vector<MaterialPtr> materials;
    for (int m = 0; m < materialsCount; ++m)
        materials.push_back(Material::Lit({0.3f + 0.05f * float(m % 10), 0.5f, 0.8f, 1.0f}));
    MeshPtr box = MeshFactory::Box({1.5f, 1.5f, 1.5f});
    for (int i = 0; i < 300; ++i) {
        SceneObject* object = World::CreateObject("Box");
        object->transform().SetLocalPosition(
            {float(i % 3 - 1) * 2.5f, 0.75f, 2.0f + float(i / 3) * 1.2f});
        object->AddComponent<MeshRenderer>(box, materials[size_t(i % materialsCount)]);
    }
}

void RenderTrackFrame(benchmark::State& state) {
    if (!Renderer::InitOffscreen(480, 800)) {
        state.SkipWithError(Renderer::LastError().c_str());
        return;
    }
    BuildTrack(int(state.range(0)));
    for (auto _ : state) {
        Renderer::RenderFrame();
        // Reading one pixel waits for the GPU, so the time is the whole frame.
        benchmark::DoNotOptimize(Renderer::ReadPixels(nullptr, {0, 0, 1, 1}));
    }
    state.counters["draw_calls"] = Renderer::Stats().drawCalls;
    state.counters["objects"] = Renderer::Stats().objectsDrawn;
    World::Reset();
    RenderSettings::Reset();
    Renderer::InitNull();
}
BENCHMARK(RenderTrackFrame)->Arg(10)->Arg(300)->ArgName("materials")->Unit(benchmark::kMillisecond);

}  // namespace
