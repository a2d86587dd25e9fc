#pragma once
namespace velmora::engine {

// Opens the sound output and keeps the silent output's clocks with the frames.
class AudioSystem {
public:
    static void Install(bool silent);
    static void Shutdown();
};

}  // namespace velmora::engine
