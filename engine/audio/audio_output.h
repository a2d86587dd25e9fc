#pragma once
// Where voices sound: OpenAL (openal_output) or the null output that keeps
// time without a sound card (null_audio_output). AudioDevice picks one and
// hands out the voice ids, which are never reused in a process. A voice an
// output does not know (made on an output since closed) is made on Play;
// every other call on it does nothing.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace velmora::engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual bool IsAudible() const = 0;
    virtual void CreateVoice(uint32_t voice) = 0;
    virtual void DestroyVoice(uint32_t voice) = 0;
    // Pitch and volume arrive clamped to what every output supports.
    virtual void Play(uint32_t voice, const AudioClip& clip, float pitch, float volume,
                      bool loop) = 0;
    virtual void SetVolume(uint32_t voice, float volume) = 0;
    virtual void SetPitch(uint32_t voice, float pitch) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual bool IsPlaying(uint32_t voice) const = 0;
};

}  // namespace velmora::engine
