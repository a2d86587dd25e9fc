// A run played with the mouse in a real window on a virtual display. The
// game runs windowed on this thread; another thread moves the X server's
// pointer with xdotool, so every press, drag and release reaches the game
// the way a player's does: X server, SDL, the window, the input queue, the
// page's gestures. The game's state is only watched, never driven: a probe
// at the front of each frame copies what the helper waits on, and the
// checks read the launch's --dump-state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/device.h"
#include "tests/app/windowed_lsan_options.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// The window's size, and the drags in its pixels (y down): through the
// middle of the track, clear of the HUD's buttons and the tutorial panel.
constexpr int kWidth = 480, kHeight = 800;
constexpr int kTapX = 240, kTapY = 420;  // inside the menu's tap-to-play area
constexpr int kDragX = 240, kDragY = 500;
constexpr int kDragReach = 150;  // three times the swipe threshold at this size

// What the game looked like at the start of its latest frame.
struct Seen {
    std::string statusGame;
    bool menuShown = false;
    int lane = 0;
    std::string statusHero;
    bool jumped = false;  // a jump was seen at some frame
    int frames = 0;
};

class GameProbe : public engine::EngineSystem {
  public:
    explicit GameProbe(const app::GameHooks& hooks) : hooks_(hooks) {}

    void BeginFrame() override {
        Seen now;
        if (auto status = hooks_.modulesField("statusGame"))
            now.statusGame = status->get<std::string>();
        for (const auto& name : hooks_.shown()) now.menuShown |= name == "containUIMenu";
        if (nlohmann::json hero = hooks_.hero(); hero.is_object()) {
            now.lane = hero["lane"].get<int>();
            now.statusHero = hero["statusHero"].get<std::string>();
        }
        if (now.menuShown && !keptLibraries_) {
            KeepLoadedLibraries();  // the window's are all loaded by now
            keptLibraries_ = true;
        }
        std::lock_guard lock(mutex_);
        now.jumped = seen_.jumped || now.statusHero == "jump";
        now.frames = seen_.frames + 1;
        seen_ = now;
        if (quit_) engine::Device::Quit();
    }

    Seen seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void Quit() {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    // Waits up to `limit` for the condition on what the game shows.
    bool WaitFor(const std::function<bool(const Seen&)>& holds, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (holds(seen())) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

  private:
    const app::GameHooks& hooks_;
    bool keptLibraries_ = false;
    std::mutex mutex_;
    Seen seen_;
    bool quit_ = false;
};

// Runs a command and returns what it printed; status is its exit status.
std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int raw = ::pclose(pipe);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// The pointer, moved by the X server's test extension through xdotool.
class Mouse {
  public:
    explicit Mouse(std::string window) : window_(std::move(window)) {}

    bool MoveTo(int x, int y) {
        return Xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " +
                       std::to_string(y));
    }
    bool Press() { return Xdotool("mousedown 1"); }
    bool Release() { return Xdotool("mouseup 1"); }

    // A player's tap: down, a moment, up, on the same spot.
    bool Tap(int x, int y) {
        const bool ok = MoveTo(x, y) && Press();
        std::this_thread::sleep_for(80ms);
        return Release() && ok;
    }
    // A player's drag: press, travel over several frames, release.
    bool Drag(int x, int y, int dx, int dy) {
        bool ok = MoveTo(x, y) && Press();
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps && ok; ++i) {
            std::this_thread::sleep_for(25ms);
            ok = MoveTo(x + dx * i / kSteps, y + dy * i / kSteps);
        }
        std::this_thread::sleep_for(40ms);
        return Release() && ok;
    }

  private:
    static bool Xdotool(const std::string& args) {
        int status = -1;
        RunCommand("xdotool " + args + " 2>&1", &status);
        return status == 0;
    }
    std::string window_;
};

class WindowedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (run under xvfb-run)";
        int status = -1;
        RunCommand("command -v xdotool >/dev/null", &status);
        ASSERT_EQ(status, 0) << "xdotool is missing: scripts/install-deps installs it";
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-windowed-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WindowedRun, aTapAndMouseDragsInTheRealWindowStartARunAndMoveTheHero) {
    app::GameHooks hooks = app::GameWiring();
    GameProbe probe(hooks);
    hooks.registerScenes = [&probe, inner = hooks.registerScenes] {
        inner();
        engine::FrameLoop::AddSystem(&probe, engine::FramePhase::measure);
    };

    // Each step the player takes, and what it was waiting on when it failed.
    std::string failed;
    std::thread player([&] {
        auto step = [&](bool ok, const char* what) {
            if (!ok && failed.empty()) failed = what;
            return ok;
        };
        // The game's own window: SDL's offscreen driver would open none.
        const std::string window = RunCommand(
            "timeout 60 xdotool search --sync --onlyvisible --name '^Velmora' 2>/dev/null "
            "| head -n 1");
        Mouse mouse(window.substr(0, window.find('\n')));
        const bool played =
            step(!window.empty(), "the game window never appeared on the display") &&
            step(probe.WaitFor([](const Seen& s) { return s.statusGame == "menu" && s.menuShown; },
                               60s),
                 "the menu never came up") &&
            // The page's buttons go live a moment after the page shows.
            (std::this_thread::sleep_for(1s), true) &&
            step(mouse.Tap(kTapX, kTapY), "xdotool could not tap") &&
            step(probe.WaitFor([](const Seen& s) { return s.statusGame == "play"; }, 30s),
                 "the tap on the menu did not start a run") &&
            (std::this_thread::sleep_for(500ms), true) &&
            step(mouse.Drag(kDragX + kDragReach / 2, kDragY, -kDragReach, 0),
                 "xdotool could not drag left") &&
            step(probe.WaitFor([](const Seen& s) { return s.lane == -1; }, 10s),
                 "the drag to the left did not change lane") &&
            (std::this_thread::sleep_for(500ms), true) &&
            step(mouse.Drag(kDragX, kDragY + kDragReach / 2, 0, -kDragReach),
                 "xdotool could not drag up") &&
            step(probe.WaitFor([](const Seen& s) { return s.jumped; }, 10s),
                 "the drag upwards did not jump");
        (void)played;
        probe.Quit();
    });

    const std::vector<std::string> args{"--offline",
                                        "--data-dir",
                                        dir_.string(),
                                        "--device-id",
                                        "window01",
                                        "--size",
                                        std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                        "--seed",
                                        "7",
                                        "--quit-after",
                                        "240",
                                        "--dump-state",
                                        (dir_ / "state.json").string()};
    std::ostringstream out, err;
    const int rc = app::RunVelmora(args, hooks, out, err);
    probe.Quit();
    player.join();

    ASSERT_EQ(rc, 0) << err.str();
    EXPECT_EQ(failed, "") << "frames drawn: " << probe.seen().frames;
    std::ifstream dumpFile(dir_ / "state.json");
    const nlohmann::json state = nlohmann::json::parse(dumpFile, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "no state dump";
    // The tap started a run, the drags moved the hero: left a lane, then up.
    EXPECT_EQ(state["modules"]["statusGame"], "play");
    EXPECT_EQ(state["hero"]["lane"], -1);
    EXPECT_EQ(state["hero"]["statusHero"], "jump");
    EXPECT_GT(state["hero"]["y"].get<double>(), 0.1);
    // Drawn by the window's own GL context, not the null renderer.
    EXPECT_GT(state["render"]["drawCalls"].get<int>(), 0);
}

}  // namespace
}  // namespace velmora::testing
