#pragma once
// The sound device with no sound: a voice lasts the clip's length divided by
// its pitch, in game time, and a looping voice until stopped.
#include <unordered_map>

#include "game/state/sound_output.h"

namespace velmora::game {

class SilentSoundOutput : public SoundOutput {
  public:
    int Play(const SoundClip& clip, float pitch, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;

  private:
    struct Voice {
        double endsAt;
        bool loop;
    };
    std::unordered_map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace velmora::game
