// A whole run frame of the real game without drawing: the streaming track
// with its obstacles and pickups, physics, the runner swiping, jumping and
// rolling, the chaser, the camera and animation. Reported as milliseconds
// and as a share of a 60 Hz frame, beside an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/filled_track_pool.h"
#include "content/scenes/chaser_template.h"
#include "content/scenes/hero_template.h"
#include "content/track/track_world.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"

namespace {

using namespace velmora;

// The empty baseline and the full run both advance by this step, so vs_empty_frame compares frames
// of the same simulated length.
constexpr float kFrame = 1.0f / 60;

// The engine and the game keep their state in statics, which outlive a benchmark. Both the
// baseline and the full run start here, and the run ends here too, so nothing leaks into whatever
// is measured next.
void Clean() {
    engine::log::SetQuiet(true);
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::Time::Reset();
    // The same seed on each call makes the random draws start from the same sequence, so runs stay
    // comparable.
    engine::Random::InitState(1);
    game::Modules::ResetAllFields();
    game::Modules::gameGuide = "NO";
    for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain", "KVT-Night"})
        engine::Layers::Register(layer);
}

// Builds the cast in a fixed order: a clean world, the filled pool, the streamer with hero, chaser
// and camera, then the switch to play and the restarts. The returned pointer is borrowed from the
// hero object, so it must not be used after the next Clean().
game::HeroController* RunningCast() {
    Clean();
    bench::FillTrackPool();
    engine::SceneObject* camera = engine::World::CreateObject("MainCamera");
    camera->transform().SetPosition({0, 7, -10});
    camera->transform().SetEulerAngles({18, 0, 0});
    game::TerrainController* track = nullptr;
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* chaser = nullptr;
    {
        // The block closes the build scope before the first RunFrame, so the whole cast is
        // assembled before any frame runs.
        engine::BuildScope scope;
        track = content::AttachTrackStreamer(camera);
        hero = content::HeroTemplate(content::CharacterCatalogue().front())
                   .Instantiate({0, 0.05f, 0}, {0, 0, 0});
        chaser = content::ChaserTemplate().Instantiate({0, 0, -5}, {0, 0, 0});
        auto* follow = camera->AddComponent<game::CameraController>();
        follow->originPoint = {0, 7, -10};
        follow->originAngle = {18, 0, 0};
    }
    game::Modules::mainCharacter = hero;
    // This frame runs with the cast in place but before the status turns to play and before the
    // track, hero and chaser are restarted.
    engine::FrameLoop::RunFrame(kFrame);
    game::Modules::statusGame = game::StatusGame::play;
    track->ResetTerrain();
    auto* h = hero->GetComponent<game::HeroController>();
    h->ReStart();
    chaser->GetComponent<game::EnemyController>()->ReStart(false);
    // 120 frames of 1/60 s are two seconds of game time, spent here so that the start of the run
    // stays out of the measurement.
    for (int i = 0; i < 120; ++i) engine::FrameLoop::RunFrame(kFrame);
    return h;
}

// A swipe every few frames, as a busy player gives them.
void Swipe(game::HeroController* h, int64_t frame) {
    // One swipe every 24 frames, or 0.4 s, in a cycle of 96: left, up, right, down. Left and right
    // come once each per cycle, so the swipes do not push the runner steadily to one side. Frame
    // 120 gives 120 % 96 = 24, a jump.
    switch (frame % 96) {
        case 0:
            h->MoveLeft(true);
            break;
        case 24:
            h->MoveUp(true);
            break;
        case 48:
            h->MoveRight(true);
            break;
        case 72:
            h->MoveDown(true);
            break;
        default:
            break;
    }
}

// Averages 2000 frames of a world with no objects in it. It cleans the world first, so it has to
// run before RunningCast(); called later, it would wipe the cast.
double EmptyFrameSeconds() {
    Clean();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i) engine::FrameLoop::RunFrame(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kFrames;
}

void BM_RunWholeFrame(benchmark::State& state) {
    const double empty = EmptyFrameSeconds();
    game::HeroController* h = RunningCast();
    int64_t frames = 0;
    int64_t restarts = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Keep the run going whatever the track throws at the runner.
        game::Modules::statusGame = game::StatusGame::play;
        game::Modules::distanceEnemy = 2;
        game::HeroController::RemoveSpeedSlow();
        // A runner that crashed or dropped through a gap starts again on the lane.
        if (h->transform().position().y < -3 || h->statusHero >= game::StatusHero::fallA) {
            // The >= in the test leans on the order of the StatusHero values: fallA and those
            // after it count as a crash. The runner returns to x = 0 and z = 0, half a unit up.
            h->transform().SetPosition({0, 0.5f, 0});
            h->statusHero = game::StatusHero::run;
            h->ReStart();
            ++restarts;
        }
        Swipe(h, frames);
        engine::FrameLoop::RunFrame(kFrame);
        ++frames;
    }
    // The clock spans the whole loop, swipes and restarts included. The max keeps the divisor at 1
    // or more if no frame ran.
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["ms_per_frame"] = perFrame * 1000;
    // A fraction, not a percentage: 0.5 ms per frame gives 0.0005 × 60 = 0.03.
    state.counters["share_of_16_7ms"] = perFrame / (1.0 / 60);
    state.counters["vs_empty_frame"] = perFrame / empty;
    state.counters["restarts_per_1000_frames"] =
        1000.0 * static_cast<double>(restarts) / static_cast<double>(std::max<int64_t>(frames, 1));
    // Read before Clean(), while the streamer and its list of shown pieces still exist.
    state.counters["pieces"] =
        static_cast<double>(game::TerrainController::Active()->listShowTerrain.size());
    Clean();
}
BENCHMARK(BM_RunWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
