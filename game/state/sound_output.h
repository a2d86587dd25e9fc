#pragma once
// Where the game's sound channels play. The audio module installs its device
// here; until then (and in headless runs) the silent device stands in, and
// its voices still "play" for the clip's length so the game's free-channel
// rule behaves the same with or without a sound card.
#include "game/state/sound_clip.h"

namespace velmora::game {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Starts a voice and returns its id (never 0).
    virtual int Play(const SoundClip& clip, float pitch, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;

    static SoundOutput& Current();
    // Not owned; null goes back to the silent device.
    static void Install(SoundOutput* output);
};

}  // namespace velmora::game
