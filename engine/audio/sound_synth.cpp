/*
 * Renders a list of tones to a mono 16-bit clip. Each tone is added sample by sample into one
 * float mix, and only the finished mix is clamped and converted, so overlapping tones sum at full
 * precision. One noise generator serves the whole call, so the order of noise tones affects their
 * samples.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace velmora::engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Sample(SynthWave wave, float phase, std::minstd_rand& noise) {
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(phase * kTwoPi);
        case SynthWave::Square:
            return std::fmod(phase, 1.0f) < 0.5f ? 0.6f : -0.6f;
        case SynthWave::Saw:
            return 2.0f * std::fmod(phase, 1.0f) - 1.0f;
        case SynthWave::Noise:
            return std::uniform_real_distribution<float>(-1, 1)(noise);
    }
    return 0;
}

}  // namespace

AudioClipPtr SoundSynth::Render(const std::string& name, float seconds,
                                const std::vector<SynthTone>& tones) {
    const int rate = kSampleRate;
    std::vector<float> mix(static_cast<size_t>(std::max(seconds, 0.0f) * rate), 0.0f);
    std::minstd_rand noise(static_cast<unsigned>(std::hash<std::string>{}(name)));
    for (const SynthTone& t : tones) {
        float phase = 0;
        size_t begin = static_cast<size_t>(t.start * rate);
        size_t count = static_cast<size_t>(t.length * rate);
        for (size_t i = 0; i < count && begin + i < mix.size(); ++i) {
            float u = float(i) / float(std::max<size_t>(count, 1));
            // Needs nonzero f0 and f1 of the same sign. From 440 to 880 Hz, the midpoint is about
            // 622 Hz, not 660.
            float freq = t.f0 * std::pow(t.f1 / t.f0, u);  // exponential sweep
            // Phase counts cycles and is accumulated, which keeps the wave continuous while the
            // frequency moves.
            phase += freq / rate;
            // The +1 keeps the divisor above zero when attack is 0. The decay runs from the first
            // sample, so it already acts during the attack.
            float env = std::min(1.0f, float(i) / (t.attack * rate + 1)) * std::pow(1.0f - u, 1.5f);
            mix[begin + i] += Sample(t.wave, phase, noise) * env * t.gain;
        }
    }
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 30000.0f);
    return std::make_shared<AudioClip>(name, rate, std::move(pcm));
}

}  // namespace velmora::engine
