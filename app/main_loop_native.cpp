/*
 * Runs frames on the calling thread until one returns stop, then returns what finish gives.
 */
#include <chrono>
#include <thread>

#include "app/main_loop.h"
#include "engine/platform/application.h"

namespace velmora::app {

int RunMainLoop(const MainLoopTiming& timing, std::function<FrameOutcome(float dt)> frame,
                std::function<int()> finish) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
        float dt = timing.fixedDt;
        if (!timing.fixedStep) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        const FrameOutcome outcome = frame(dt);
        if (outcome == FrameOutcome::stop) break;
        if (outcome == FrameOutcome::idle) {
            // In the background the game's time stands still.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Keeps the sleep out of the next frame's dt.
            last = Clock::now();
            continue;
        }
        // last is the start of this frame, so its own work counts towards the interval: at a rate
        // of 60 the wait ends 16666 microseconds after that start, or at once if the frame took
        // longer. A rate of zero or less means no wait.
        if (!timing.fixedStep && engine::Application::targetFrameRate > 0)
            std::this_thread::sleep_until(
                last + std::chrono::microseconds(1000000 / engine::Application::targetFrameRate));
    }
    return finish();
}

}  // namespace velmora::app
