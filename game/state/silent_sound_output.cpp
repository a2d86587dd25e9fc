#include "game/state/silent_sound_output.h"

#include "engine/core/time.h"

namespace velmora::game {

int SilentSoundOutput::Play(const SoundClip& clip, float pitch, float /*volume*/, bool loop) {
    // Finished voices are dropped here so the table stays as small as the
    // number of voices that can sound at once.
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
    }
    const float speed = pitch > 0 ? pitch : 1;
    const int id = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    voices_[id] = Voice{engine::Time::time + clip.length / speed, loop};
    return id;
}

void SilentSoundOutput::Stop(int voice) { voices_.erase(voice); }

bool SilentSoundOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || engine::Time::time < it->second.endsAt;
}

void SilentSoundOutput::SetVolume(int, float) {}

}  // namespace velmora::game
