/*
 * Simulates playback by storing when each voice's sound would end and comparing that with the
 * unscaled clock.
 */
#include "engine/audio/null_audio_output.h"

#include "engine/core/time.h"

namespace velmora::engine {

void NullAudioOutput::CreateVoice(uint32_t voice) { voices_[voice] = Voice{}; }

void NullAudioOutput::DestroyVoice(uint32_t voice) { voices_.erase(voice); }

void NullAudioOutput::Play(uint32_t voice, const AudioClip& clip, float pitch, float, bool loop) {
    // A 3 second clip at pitch 2 ends 1.5 seconds from now. The division relies on the pitch clamp
    // in AudioDevice.
    voices_[voice] = Voice{Time::unscaledTime + clip.length() / pitch, loop};
}

void NullAudioOutput::Stop(uint32_t voice) {
    auto it = voices_.find(voice);
    // The blank entry has no loop and an end time of 0, so it reads as finished.
    if (it != voices_.end()) it->second = Voice{};
}

bool NullAudioOutput::IsPlaying(uint32_t voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::unscaledTime < it->second.endsAt;
}

}  // namespace velmora::engine
