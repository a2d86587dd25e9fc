#pragma once
// The output with no sound: a voice plays for its clip's length over its
// pitch in unscaled time (the game's pause does not stop sound), a looping
// voice until stopped. Headless runs, CI and machines without a sound card
// get the same channel timing as a real device.
#include <unordered_map>

#include "engine/audio/audio_output.h"

namespace velmora::engine {

class NullAudioOutput : public AudioOutput {
  public:
    bool IsAudible() const override { return false; }
    void CreateVoice(uint32_t voice) override;
    void DestroyVoice(uint32_t voice) override;
    void Play(uint32_t voice, const AudioClip& clip, float pitch, float volume, bool loop) override;
    void SetVolume(uint32_t, float) override {}
    void SetPitch(uint32_t, float) override {}
    void Stop(uint32_t voice) override;
    bool IsPlaying(uint32_t voice) const override;

  private:
    struct Voice {
        double endsAt = 0;  // Time::unscaledTime the current sound ends
        bool loop = false;
    };
    std::unordered_map<uint32_t, Voice> voices_;
};

}  // namespace velmora::engine
