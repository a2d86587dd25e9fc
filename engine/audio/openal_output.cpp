/*
 * Plays voices through OpenAL, with one source per voice id and one buffer per clip, uploaded when
 * the clip is first played. Open builds the device, then the context, and makes the context
 * current, which the AL calls in the other methods depend on. Each opened output has its own
 * generation number, which tells whether a buffer handle stored on a clip belongs to it.
 */
#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <string>

#include "engine/audio/sound_output_probe.h"

namespace velmora::engine {

void OpenAlOutput::DeviceCloser::operator()(ALCdevice* device) const { alcCloseDevice(device); }

void OpenAlOutput::ContextDestroyer::operator()(ALCcontext* context) const {
    // OpenAL does not allow the current context to be destroyed, so it is released first.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& why) {
    static uint32_t generations = 0;
    if (!SoundOutputMayExist()) {
        why = "no sound device";
        return nullptr;
    }
    // The library's own log stays quiet unless the user asked for it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
    // From here on, an early return lets the unique_ptrs release whatever was opened. A null name
    // asks for the default device.
    output->device_.reset(alcOpenDevice(nullptr));
    if (!output->device_) {
        why = "no sound device";
        return nullptr;
    }
    output->context_.reset(alcCreateContext(output->device_.get(), nullptr));
    if (!output->context_ || !alcMakeContextCurrent(output->context_.get())) {
        why = "the sound device would not start";
        return nullptr;
    }
    // Counted up before use, so the first output gets 1 and a clip's initial generation of 0
    // matches none.
    output->generation_ = ++generations;
    return output;
}

OpenAlOutput::~OpenAlOutput() {
    // Sources and buffers belong to the context, which goes after them.
    for (auto& [voice, source] : sources_) alDeleteSources(1, &source);
    // Buffers go after the sources, since OpenAL refuses to delete a buffer still attached to one.
    // After a failed Open both lists are empty and no AL call is made.
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

uint32_t OpenAlOutput::BufferFor(const AudioClip& clip) {
    // A clip may outlive an output: a buffer of an earlier one is not ours.
    if (clip.bufferHandle && clip.bufferGeneration == generation_) return clip.bufferHandle;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two per sample. OpenAL copies the data, so the buffer does not depend
    // on the clip's vector.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.sampleRate());
    clip.bufferHandle = buffer;
    clip.bufferGeneration = generation_;
    // Recorded so the destructor can free it; the clip holds only the number.
    buffers_.push_back(buffer);
    return buffer;
}

void OpenAlOutput::CreateVoice(uint32_t voice) {
    ALuint source = 0;
    alGenSources(1, &source);
    sources_[voice] = source;
}

void OpenAlOutput::DestroyVoice(uint32_t voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlOutput::Play(uint32_t voice, const AudioClip& clip, float pitch, float volume,
                        bool loop) {
    auto it = sources_.find(voice);
    // The voice may have been created on an earlier output, so its source is made here on first
    // use.
    if (it == sources_.end()) {
        CreateVoice(voice);
        it = sources_.find(voice);
    }
    const ALuint source = it->second;
    // The buffer of a playing or paused source cannot be changed, so the stop has to come before
    // AL_BUFFER is set.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, volume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void OpenAlOutput::SetVolume(uint32_t voice, float volume) {
    if (auto it = sources_.find(voice); it != sources_.end())
        alSourcef(it->second, AL_GAIN, volume);
}

void OpenAlOutput::SetPitch(uint32_t voice, float pitch) {
    if (auto it = sources_.find(voice); it != sources_.end())
        alSourcef(it->second, AL_PITCH, pitch);
}

void OpenAlOutput::Stop(uint32_t voice) {
    if (auto it = sources_.find(voice); it != sources_.end()) alSourceStop(it->second);
}

bool OpenAlOutput::IsPlaying(uint32_t voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A paused or stopped source, or one that has not started, counts as not playing.
    return state == AL_PLAYING;
}

}  // namespace velmora::engine
