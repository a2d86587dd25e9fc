#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"

namespace velmora::engine {

namespace {

struct Voice {
    ALuint source = 0;
    float remaining = 0;  // silent output: seconds left of the current sound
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

ALuint BufferFor(const AudioClip& clip) {
    if (clip.bufferHandle) return clip.bufferHandle;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.sampleRate());
    clip.bufferHandle = buffer;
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
        if (!d.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(d.buffers.size()), d.buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        alcCloseDevice(d.device);
    }
    // Clips may outlive a device: their buffer handles are stale now. The
    // game makes its clips once per process, so they are simply rebuilt on
    // the next Open by whoever owns them.
    d = DeviceState{};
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

void AudioDevice::Play(uint32_t voice, const AudioClip& clip, float pitch, float volume, bool loop) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    Voice& v = it->second;
    pitch = std::clamp(pitch, 0.01f, 4.0f);
    v.loop = loop;
    v.remaining = clip.length() / pitch;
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
    if (it != d.voices.end() && d.context) alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void AudioDevice::SetPitch(uint32_t voice, float pitch) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it != d.voices.end() && d.context) alSourcef(it->second.source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
}

void AudioDevice::Stop(uint32_t voice) {
    DeviceState& d = D();
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    it->second.remaining = 0;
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
    return it->second.loop || it->second.remaining > 0;
}

void AudioDevice::Advance(float unscaledSeconds) {
    if (D().context) return;
    for (auto& [id, v] : D().voices)
        if (!v.loop && v.remaining > 0) v.remaining = std::max(0.0f, v.remaining - unscaledSeconds);
}

}  // namespace velmora::engine
