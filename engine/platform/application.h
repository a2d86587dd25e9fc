#pragma once
// Settings the game gives the app loop.
namespace velmora::engine {

struct Application {
    // Frames per second the windowed loop paces itself to; 0 or less: as
    // fast as it can. Vertical sync stays off, so this is the only pacing.
    static inline int targetFrameRate = 60;
};

}  // namespace velmora::engine
