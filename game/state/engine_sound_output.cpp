/*
 * Maps the game's own voice ids to device voices, so callers hold plain numbers that may outlive
 * the sound. Play hands out an id and reclaims voices that have ended; the other calls look the id
 * up and ignore one that is gone. The destructor returns the remaining voices to the device.
 */
#include "game/state/engine_sound_output.h"

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_synth.h"

namespace velmora::game {

EngineSoundOutput::~EngineSoundOutput() {
    for (auto& [id, voice] : voices_) engine::AudioDevice::DestroyVoice(voice);
}

int EngineSoundOutput::Play(const SoundClip& clip, float pitch, float volume, bool loop) {
    // Finished one-shots give their voice back before a new one is made.
    std::vector<int> finished;
    for (auto& [id, voice] : voices_)
        if (!engine::AudioDevice::IsPlaying(voice)) finished.push_back(id);
    // Erasing inside the loop above would invalidate its iterator, so the ids are gathered first
    // and removed here.
    for (int id : finished) {
        engine::AudioDevice::DestroyVoice(voices_[id]);
        voices_.erase(id);
    }
    int id = next_++;
    if (next_ <= 0) next_ = 1;
    uint32_t voice = engine::AudioDevice::CreateVoice();
    voices_[id] = voice;
    // A clip without samples still gets an id, but its voice is not started.
    if (clip.samples) engine::AudioDevice::Play(voice, *clip.samples, pitch, volume, loop);
    return id;
}

void EngineSoundOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    // The entry stays in the map after a stop; a later Play frees it once the device reports it as
    // not playing.
    if (it != voices_.end()) engine::AudioDevice::Stop(it->second);
}

bool EngineSoundOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && engine::AudioDevice::IsPlaying(it->second);
}

void EngineSoundOutput::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) engine::AudioDevice::SetVolume(it->second, volume);
}

AudioClipRef EngineSoundOutput::Clip(const std::string& name) {
    const auto& clips = engine::SoundSynth::GameClips();
    auto it = clips.find(name);
    // An unknown name gives null, so callers must check the result.
    if (it == clips.end()) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->length = it->second->length();
    clip->samples = it->second;
    return clip;
}

}  // namespace velmora::game
