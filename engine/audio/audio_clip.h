#pragma once
// A sound in memory: mono 16-bit samples at a fixed rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    float length() const {
        return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f;
    }

    // Backend bookkeeping: the OpenAL buffer and the device it was made on.
    mutable uint32_t bufferHandle = 0;
    mutable uint32_t bufferGeneration = 0;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace velmora::engine
