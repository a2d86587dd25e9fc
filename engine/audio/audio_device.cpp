#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace velmora::engine {

namespace {

struct Voice {
    ALuint source = 0;
    double endsAt = 0;  // silent output: unscaled time the current sound ends
    bool loop = false;
};

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<uint32_t, Voice> voices;
    std::vector<ALuint> buffers;
    uint32_t nextVoice = 1;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

uint32_t& Generation() {
    static uint32_t generation = 0;
    return generation;
}

ALuint BufferFor(const AudioClip& clip) {
    if (clip.bufferHandle && clip.bufferGeneration == Generation()) return clip.bufferHandle;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.sampleRate());
    clip.bufferHandle = buffer;
    clip.bufferGeneration = Generation();
    D().buffers.push_back(buffer);
    return buffer;
}

}  // namespace

void AudioDevice::Open(bool silent) {
    Close();
    if (silent) return;
    DeviceState& d = D();
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        log::Info("no sound device; sound is silent");
        return;
    }
    d.context = alcCreateContext(d.device, nullptr);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        log::Warn("sound device would not start; sound is silent");
        if (d.context) alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d.device = nullptr;
        d.context = nullptr;
    }
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (d.context) {
        for (auto& [id, v] : d.voices)
            if (v.source) alDeleteSources(1, &v.source);
        if (!d.buffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(d.buffers.size()), d.buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        alcCloseDevice(d.device);
    }
    // Clips may outlive a device: a new generation makes the next device
    // upload them again instead of binding this one's deleted buffers.
    d = DeviceState{};
    ++Generation();
}

bool AudioDevice::IsAudible() { return D().context != nullptr; }

uint32_t AudioDevice::CreateVoice() {
    DeviceState& d = D();
    uint32_t id = d.nextVoice++;
    Voice v;
    if (d.context) alGenSources(1, &v.source);
    d.voices[id] = v;
    return id;
}

void AudioDevice::DestroyVoice(uint32_t voice) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    if (d.context && it->second.source) alDeleteSources(1, &it->second.source);
    d.voices.erase(it);
}

void AudioDevice::Play(uint32_t voice, const AudioClip& clip, float pitch, float volume,
                       bool loop) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    Voice& v = it->second;
    pitch = std::clamp(pitch, 0.01f, 4.0f);
    v.loop = loop;
    v.endsAt = Time::unscaledTime + clip.length() / pitch;
    if (d.context && v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcef(v.source, AL_PITCH, pitch);
        alSourcef(v.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(v.source);
    }
}

void AudioDevice::SetVolume(uint32_t voice, float volume) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it != d.voices.end() && d.context)
        alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void AudioDevice::SetPitch(uint32_t voice, float pitch) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it != d.voices.end() && d.context)
        alSourcef(it->second.source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
}

void AudioDevice::Stop(uint32_t voice) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    it->second.endsAt = 0;
    it->second.loop = false;
    if (d.context) alSourceStop(it->second.source);
}

bool AudioDevice::IsPlaying(uint32_t voice) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return false;
    if (d.context) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return it->second.loop || Time::unscaledTime < it->second.endsAt;
}

}  // namespace velmora::engine
