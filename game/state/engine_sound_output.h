#pragma once
// The game's sound channels on the engine's sound output (OpenAL, or its
// silent stand-in that still keeps time).
#include <unordered_map>

#include "game/state/sound_output.h"

namespace velmora::game {

class EngineSoundOutput : public SoundOutput {
public:
    ~EngineSoundOutput() override;
    int Play(const SoundClip& clip, float pitch, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    // The engine clip of that name from the synthesizer, wrapped for the game.
    static AudioClipRef Clip(const std::string& name);

private:
    // A voice is kept until it is stopped or its sound ends and another starts.
    std::unordered_map<int, uint32_t> voices_;
    int next_ = 1;
};

}  // namespace velmora::game
