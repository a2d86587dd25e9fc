#include <emscripten.h>

#include <memory>

#include "app/main_loop.h"
#include "engine/core/log.h"

namespace velmora::app {
namespace {

struct LoopState {
    MainLoopTiming timing;
    std::function<FrameOutcome(float)> frame;
    std::function<int()> finish;
    double lastMs = 0;
};

void RunOneFrame(void* arg) {
    auto& state = *static_cast<LoopState*>(arg);
    const double nowMs = emscripten_get_now();
    float dt = state.timing.fixedDt;
    if (!state.timing.fixedStep) dt = float((nowMs - state.lastMs) / 1000.0);
    state.lastMs = nowMs;
    if (state.frame(dt) != FrameOutcome::stop) return;
    emscripten_cancel_main_loop();
    const int status = state.finish();
    engine::log::Info("the game ended with status {}", status);
    delete &state;
}

}  // namespace

int RunMainLoop(const MainLoopTiming& timing, std::function<FrameOutcome(float dt)> frame,
                std::function<int()> finish) {
    auto* state = new LoopState{timing, std::move(frame), std::move(finish), emscripten_get_now()};
    // The browser paces frames to the display; the caller's frame and
    // everything it refers to stay alive because this call never returns
    // (the browser's event loop takes over, the caller's stack stays put).
    emscripten_set_main_loop_arg(&RunOneFrame, state, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

}  // namespace velmora::app
