/*
 * Forwards voice calls to the one installed output, clamping pitch and volume on the way. Open
 * replaces that output, and Close drops it; the next voice call after a Close installs a null
 * output on demand. Voice ids are handed out here rather than by the outputs, so they stay valid
 * as keys when the output changes.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/null_audio_output.h"
#include "engine/audio/openal_output.h"
#include "engine/core/log.h"

namespace velmora::engine {

namespace {

std::unique_ptr<AudioOutput>& Installed() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

// Until a device is opened (and in tests that open none) the null output
// stands in, so channels behave the same everywhere.
AudioOutput& Output() {
    auto& output = Installed();
    if (!output) output = std::make_unique<NullAudioOutput>();
    return *output;
}

// The lower bound stays above zero because the null output divides by pitch: a pitch of 0 becomes
// 0.01, and a 1 second clip then runs for 100 seconds.
float ClampPitch(float pitch) { return std::clamp(pitch, 0.01f, 4.0f); }
float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void AudioDevice::Open(bool silent) {
    // The old output is destroyed before a new device is opened.
    Close();
    if (!silent) {
        std::string why;
        if (auto output = OpenAlOutput::Open(why)) {
            Installed() = std::move(output);
            return;
        }
        log::Info("{}; sound is silent", why);
    }
    Installed() = std::make_unique<NullAudioOutput>();
}

void AudioDevice::Close() { Installed().reset(); }

// Asks Installed rather than Output, so a query does not create a null output.
bool AudioDevice::IsAudible() { return Installed() && Installed()->IsAudible(); }

uint32_t AudioDevice::CreateVoice() {
    // Ids start at 1 because AudioSource uses 0 for no voice yet.
    static uint32_t next = 1;
    const uint32_t voice = next++;
    Output().CreateVoice(voice);
    return voice;
}

void AudioDevice::DestroyVoice(uint32_t voice) { Output().DestroyVoice(voice); }

void AudioDevice::Play(uint32_t voice, const AudioClip& clip, float pitch, float volume,
                       bool loop) {
    Output().Play(voice, clip, ClampPitch(pitch), ClampVolume(volume), loop);
}

void AudioDevice::SetVolume(uint32_t voice, float volume) {
    Output().SetVolume(voice, ClampVolume(volume));
}

void AudioDevice::SetPitch(uint32_t voice, float pitch) {
    Output().SetPitch(voice, ClampPitch(pitch));
}

void AudioDevice::Stop(uint32_t voice) { Output().Stop(voice); }

bool AudioDevice::IsPlaying(uint32_t voice) { return Output().IsPlaying(voice); }

}  // namespace velmora::engine
