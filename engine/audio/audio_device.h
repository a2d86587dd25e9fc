#pragma once
// The sound output. OpenAL Soft when a device opens; otherwise (headless,
// CI, no sound card) a silent output that still keeps time, so a channel
// reports playing for exactly as long as its clip would sound.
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
    // Advances the silent output's clocks; the audio system calls it per frame.
    static void Advance(float unscaledSeconds);
};

}  // namespace velmora::engine
