/*
 * Plays clips for a scene object through a single device voice, which is created on the first
 * sound and kept until the component is destroyed. One voice means a new sound, one-shot or not,
 * replaces the current one.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"

namespace velmora::engine {

AudioSource::~AudioSource() {
    if (voice_) AudioDevice::DestroyVoice(voice_);
}

uint32_t AudioSource::Voice() {
    if (!voice_) voice_ = AudioDevice::CreateVoice();
    return voice_;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
    if (!clip) {  // no clip is silence, not the last clip again
        Stop();
        return;
    }
    AudioDevice::Play(Voice(), *clip, pitch, volume, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    // Unlike Play with no clip, a null one-shot leaves the current sound running.
    if (!oneShot) return;
    AudioDevice::Play(Voice(), *oneShot, pitch, volume * volumeScale, false);
}

void AudioSource::Stop() {
    // The voice itself is kept for the next Play; with none yet, there is nothing to stop.
    if (voice_) AudioDevice::Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && AudioDevice::IsPlaying(voice_); }

void AudioSource::Refresh() {
    if (!voice_) return;
    AudioDevice::SetVolume(voice_, volume);
    AudioDevice::SetPitch(voice_, pitch);
}

}  // namespace velmora::engine
