// Cost of one fixed step of a runner-like scene: one dynamic runner on the
// track, 4 track pieces of 60 static colliders each slid under it every
// step, and 40 pickup triggers riding on the pieces.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace velmora::engine;

constexpr int kPieces = 4;
constexpr int kCollidersPerPiece = 60;
constexpr int kTriggers = 40;
constexpr float kPieceLength = 60;

struct RunnerScene {
    std::vector<SceneObject*> pieces;
    SceneObject* hero = nullptr;

    RunnerScene() {
        World::Reset();
        FrameLoop::Reset();
        PhysicsWorld::Instance().ResetSettings();
        for (int p = 0; p < kPieces; ++p) {
            SceneObject* piece = World::CreateObject("Piece");
            pieces.push_back(piece);
            piece->transform().SetPosition({0, 0, p * kPieceLength});
            // Road slabs in three lanes, then walls and obstacles along it.
            for (int i = 0; i < kCollidersPerPiece; ++i) {
                SceneObject* part = World::CreateObject("Part", piece);
                auto* box = part->AddComponent<BoxCollider>();
                int lane = i % 3 - 1;
                if (i < 30) {
                    // 10 rows of 3 slabs, end to end along the piece.
                    float z = (i / 3) * (kPieceLength / 10);
                    part->transform().SetLocalPosition({lane * 2.5f, -0.5f, z});
                    box->SetSize({2.5f, 1, kPieceLength / 10});
                } else {
                    float z = (i - 30) * (kPieceLength / 30);
                    // Obstacles in the side lanes; the runner's lane stays clear.
                    float side = i % 2 ? 2.5f : -2.5f;
                    part->transform().SetLocalPosition({side, 1, z});
                    box->SetSize({2, 2, 1});
                }
            }
            for (int i = 0; i < kTriggers / kPieces; ++i) {
                SceneObject* coin = World::CreateObject("Coin", piece);
                coin->transform().SetLocalPosition({0, 1, i * 5.0f});
                auto* s = coin->AddComponent<SphereCollider>();
                s->SetTrigger(true);
            }
        }
        hero = World::CreateObject("Hero");
        hero->transform().SetPosition({0, 0.05f, 0});
        auto* body = hero->AddComponent<Rigidbody>();
        body->SetConstraints(kFreezeRotation | kFreezePositionZ);
        SceneObject* volume = World::CreateObject("myCollider", hero);
        volume->transform().SetLocalPosition({0, 1, 0});
        volume->transform().SetLocalScale({1, 2, 1});
        volume->AddComponent<CapsuleCollider>()->SetHeight(1);
        for (int i = 0; i < 20; ++i) FrameLoop::RunFrame(0.02f);  // settle on the road
    }
    ~RunnerScene() {
        World::Reset();
        FrameLoop::Reset();
    }

    void SlideTrack(float dz) {
        for (SceneObject* piece : pieces) piece->transform().Translate({0, 0, dz});
    }
};

void BM_PhysicsRunnerFixedStep(benchmark::State& state) {
    RunnerScene scene;
    int frame = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Slide 0.3 per step and wrap, as the streamer recycles pieces.
        scene.SlideTrack(++frame % 200 == 0 ? 59.7f : -0.3f);
        FrameLoop::RunFrame(0.02f);  // exactly one fixed step
    }
    // One step's wall time as a percentage of a 60 fps frame (16.7 ms).
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    if (state.iterations() > 0)
        state.counters["pct_of_frame"] = 100.0 * spent.count() / state.iterations() / (1.0 / 60);
    // The runner still stands on the road: the scene did real work.
    state.counters["runner_y"] = scene.hero->transform().position().y;
    state.counters["open_contacts"] =
        static_cast<double>(PhysicsWorld::Instance().contacts().activePairs());
}
BENCHMARK(BM_PhysicsRunnerFixedStep)->Unit(benchmark::kMicrosecond);

// The runner's per-frame probes: six ground rays and one overlap sphere.
void BM_PhysicsRunnerQueries(benchmark::State& state) {
    RunnerScene scene;
    std::vector<Collider*> found;
    for (auto _ : state) {
        RaycastHit hit;
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(Physics::Raycast(
                {0, 1, 0}, {0, -1, 0}, hit, Physics::kInfinity, Layers::kEverything, scene.hero));
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 1, 0}, 15.0f, found));
    }
}
BENCHMARK(BM_PhysicsRunnerQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
