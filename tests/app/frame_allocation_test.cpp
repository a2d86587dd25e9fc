// Drawn frames of the real game allocate nothing once warm: the menu and a
// run with the track streaming at play speed, each frame rendered through
// the off-screen GL context, counted with the program's own operator new.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scenes.h"
#include "engine/platform/device.h"
#include "engine/render/render_system.h"
#include "game/state/modules.h"
#include "tests/app/allocation_counter.h"

namespace velmora::testing {
namespace {

using game::Modules;
using game::StatusGame;

constexpr int kWarmFrames = 240;
constexpr int kCountedFrames = 300;

// Rides at the very front of every frame: waits for the menu, optionally
// starts the track running, lets the frames warm up, then counts the
// allocations of the next frames from one frame's start to another's.
class FrameProbe : public engine::EngineSystem {
  public:
    explicit FrameProbe(bool run) : run_(run) {}

    void BeginFrame() override {
        if (frame_ < 0) {
            if (engine::Scenes::ActiveName() != "MainGame" ||
                Modules::statusGame != StatusGame::menu)
                return;
            if (run_) {
                Modules::gameGuide = "NO";
                Modules::statusGame = StatusGame::play;
            }
            frame_ = 0;
            scoreAtStart_ = Modules::scorePlayer;
        }
        ++frame_;
        if (frame_ == kWarmFrames) AllocationCounter::Start();
        if (frame_ == kWarmFrames + kCountedFrames) {
            AllocationCounter::Stop();
            count_ = AllocationCounter::Count();
            sources_ = AllocationCounter::Sources();
            status_ = Modules::statusGame;
            scoreGained_ = Modules::scorePlayer - scoreAtStart_;
            engine::Device::Quit();
        }
    }

    bool done() const { return frame_ >= kWarmFrames + kCountedFrames; }
    std::size_t count() const { return count_; }
    const std::string& sources() const { return sources_; }
    StatusGame status() const { return status_; }
    float scoreGained() const { return scoreGained_; }

  private:
    bool run_;
    int frame_ = -1;
    std::size_t count_ = 0;
    std::string sources_;
    StatusGame status_ = StatusGame::stop;
    float scoreAtStart_ = 0;
    float scoreGained_ = 0;
};

class FrameAllocations : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-frames-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The real game, headless, every frame drawn as a window would draw it.
    void Play(FrameProbe& probe) {
        engine::RenderSystem render;
        app::GameHooks hooks = app::GameWiring();
        hooks.registerScenes = [&, inner = hooks.registerScenes] {
            inner();
            engine::FrameLoop::AddSystem(&probe, -1000);
            engine::FrameLoop::AddSystem(&render, engine::RenderSystem::kOrder);
        };
        // A screenshot due long after the probe quits puts the driver on the
        // off-screen renderer, which then draws every frame through `render`.
        std::vector<std::string> args{
            "--headless",   "--offline", "--data-dir",   dir_.string(),
            "--device-id",  "frames01",  "--seed",       "7",
            "--quit-after", "120",       "--screenshot", "500:" + (dir_ / "never.png").string()};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunVelmora(args, hooks, out, err), 0) << err.str();
        ASSERT_TRUE(probe.done()) << "the menu never came up";
    }

    std::filesystem::path dir_;
};

TEST_F(FrameAllocations, drawnMenuFramesAllocateNothing) {
    FrameProbe probe(/*run=*/false);
    Play(probe);
    EXPECT_EQ(probe.status(), StatusGame::menu);
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

TEST_F(FrameAllocations, drawnFramesOfARunningTrackAllocateNothing) {
    FrameProbe probe(/*run=*/true);
    Play(probe);
    EXPECT_EQ(probe.status(), StatusGame::play);
    EXPECT_GT(probe.scoreGained(), 0) << "the track ran";
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

}  // namespace
}  // namespace velmora::testing
