// Cost of rendering a frame of the track: ~300 boxes in 10 materials, drawn
// off-screen through the GL backend (llvmpipe on machines without a GPU).
// Counters: draw calls per frame, and the same frame with merging undone
// (one material per box) as the baseline. BuildBatches times the CPU part
// alone: appending the boxes into the batch builder's shared storage and
// packing it per look, against the same boxes in one look.
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/batch_builder.h"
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

void BuildBatches(benchmark::State& state) {
    const int looks = int(state.range(0));
    std::vector<MaterialPtr> materials;
    for (int m = 0; m < looks; ++m) materials.push_back(Material::Lit());
    MeshPtr box = MeshFactory::Box({1.5f, 1.5f, 1.5f});
    std::vector<glm::mat4> places;
    for (int i = 0; i < 300; ++i) {
        glm::mat4 place(1.0f);
        place[3] = glm::vec4(float(i % 3 - 1) * 2.5f, 0.75f, 2.0f + float(i / 3) * 1.2f, 1.0f);
        places.push_back(place);
    }
    BatchBuilder builder;
    size_t batches = 0;
    for (auto _ : state) {
        builder.Clear();
        for (int i = 0; i < 300; ++i)
            builder.AddMesh(*box, places[size_t(i)], *materials[size_t(i % looks)]);
        const auto& sorted = builder.Sorted();
        batches = sorted.size();
        benchmark::DoNotOptimize(sorted.front()->vertices.data());
    }
    state.counters["batches"] = double(batches);
}
BENCHMARK(BuildBatches)->Arg(1)->Arg(10)->ArgName("looks")->Unit(benchmark::kMicrosecond);

}  // namespace
