#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/time.h"

namespace velmora::engine {

namespace {
class AudioClock : public EngineSystem {
  public:
    // Sound plays in real time, whatever the game's time scale.
    void EndFrame() override { AudioDevice::Advance(Time::unscaledDeltaTime); }
};
AudioClock& Clock() {
    static AudioClock clock;
    return clock;
}
}  // namespace

void AudioSystem::Install(bool silent) {
    AudioDevice::Open(silent);
    FrameLoop::RemoveSystem(&Clock());
    FrameLoop::AddSystem(&Clock(), FramePhase::audio);
}

void AudioSystem::Shutdown() {
    FrameLoop::RemoveSystem(&Clock());
    AudioDevice::Close();
}

}  // namespace velmora::engine
