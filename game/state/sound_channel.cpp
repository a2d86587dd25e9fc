/*
 * Holds the id of one voice on the current sound device, with 0 meaning no voice.
 */
#include "game/state/sound_channel.h"

#include "game/state/sound_output.h"

namespace velmora::game {

void SoundChannel::Play() {
    // Stopped before the clip test, so a channel without a clip falls silent too.
    Stop();
    if (!clip) return;
    voice_ = SoundOutput::Current().Play(*clip, pitch, volume, loop);
}

void SoundChannel::Stop() {
    if (voice_ != 0) SoundOutput::Current().Stop(voice_);
    voice_ = 0;
}

bool SoundChannel::isPlaying() const {
    return voice_ != 0 && SoundOutput::Current().IsPlaying(voice_);
}

void SoundChannel::SetVolume(float value) {
    volume = value;
    if (voice_ != 0) SoundOutput::Current().SetVolume(voice_, value);
}

}  // namespace velmora::game
