#pragma once
// The sound card through OpenAL Soft: a source per voice, a buffer per clip
// (uploaded on its first play on this output). Owns its device and context;
// its sources and buffers go with it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

struct ALCdevice_struct;   // OpenAL Soft's ALCdevice
struct ALCcontext_struct;  // and ALCcontext

namespace velmora::engine {

class OpenAlOutput : public AudioOutput {
  public:
    // Null with `why` set when no device opens or its context will not start.
    static std::unique_ptr<OpenAlOutput> Open(std::string& why);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool IsAudible() const override { return true; }
    void CreateVoice(uint32_t voice) override;
    void DestroyVoice(uint32_t voice) override;
    void Play(uint32_t voice, const AudioClip& clip, float pitch, float volume, bool loop) override;
    void SetVolume(uint32_t voice, float volume) override;
    void SetPitch(uint32_t voice, float pitch) override;
    void Stop(uint32_t voice) override;
    bool IsPlaying(uint32_t voice) const override;

  private:
    struct DeviceCloser {
        void operator()(ALCdevice_struct* device) const;
    };
    struct ContextDestroyer {
        void operator()(ALCcontext_struct* context) const;
    };
    OpenAlOutput() = default;
    uint32_t BufferFor(const AudioClip& clip);

    std::unique_ptr<ALCdevice_struct, DeviceCloser> device_;
    std::unique_ptr<ALCcontext_struct, ContextDestroyer> context_;  // declared after: goes first
    std::unordered_map<uint32_t, uint32_t> sources_;                // voice -> AL source
    std::vector<uint32_t> buffers_;
    uint32_t generation_ = 0;  // tells this output's buffers from an earlier one's
};

}  // namespace velmora::engine
