#pragma once
// The sound output. OpenAL Soft when a device opens; otherwise (headless,
// CI, no sound card, or before Open) the null output, which still keeps
// time: a voice plays for its clip's length over its pitch in unscaled time
// (the game's pause does not stop sound), a looping voice until stopped. So
// the game's free-channel rule behaves the same with or without a sound card.
// Voices outlive a Close: a channel's voice plays again on the next output.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace velmora::engine {

class AudioDevice {
  public:
    // Opens the default device unless `silent`; falls back to silence.
    static void Open(bool silent);
    static void Close();
    static bool IsAudible();  // a real device is open

    // Voices: one per sound channel.
    static uint32_t CreateVoice();
    static void DestroyVoice(uint32_t voice);
    static void Play(uint32_t voice, const AudioClip& clip, float pitch, float volume, bool loop);
    static void SetVolume(uint32_t voice, float volume);
    static void SetPitch(uint32_t voice, float pitch);
    static void Stop(uint32_t voice);
    static bool IsPlaying(uint32_t voice);
};

}  // namespace velmora::engine
