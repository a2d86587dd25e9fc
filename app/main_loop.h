#pragma once
// Runs the game's frames until one asks to stop. Natively the loop blocks,
// paced to Application::targetFrameRate (or as fast as it can with a fixed
// frame time); in the browser each frame is one animation frame of the page
// (emscripten_set_main_loop), and control goes back to the browser between
// frames, so RunMainLoop does not return there: finish runs when the last
// frame has asked to stop.
#include <functional>

namespace velmora::app {

enum class FrameOutcome {
    ran,
    idle,  // in the background: nothing ran, wait a little before the next
    stop,
};

struct MainLoopTiming {
    bool fixedStep = false;  // headless: every frame lasts fixedDt
    float fixedDt = 1.0f / 60.0f;
};

// frame receives the frame time in seconds; finish gives the exit status.
int RunMainLoop(const MainLoopTiming& timing, std::function<FrameOutcome(float dt)> frame,
                std::function<int()> finish);

}  // namespace velmora::app
