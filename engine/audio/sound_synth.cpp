#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace velmora::engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A voice: frequency sweep from f0 to f1, waveform, attack/decay envelope.
enum class Wave { Sine, Square, Saw, Noise };

struct Tone {
    float start = 0, length = 0.2f;
    float f0 = 440, f1 = 440;
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;
};

float Sample(Wave wave, float phase, std::minstd_rand& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(phase * kTwoPi);
        case Wave::Square: return std::fmod(phase, 1.0f) < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw: return 2.0f * std::fmod(phase, 1.0f) - 1.0f;
        case Wave::Noise: return std::uniform_real_distribution<float>(-1, 1)(noise);
    }
    return 0;
}

AudioClipPtr Render(const std::string& name, float seconds, const std::vector<Tone>& tones) {
    const int rate = SoundSynth::kSampleRate;
    std::vector<float> mix(static_cast<size_t>(seconds * rate), 0.0f);
    std::minstd_rand noise(static_cast<unsigned>(std::hash<std::string>{}(name)));
    for (const Tone& t : tones) {
        float phase = 0;
        size_t begin = static_cast<size_t>(t.start * rate);
        size_t count = static_cast<size_t>(t.length * rate);
        for (size_t i = 0; i < count && begin + i < mix.size(); ++i) {
            float u = float(i) / float(std::max<size_t>(count, 1));
            float freq = t.f0 * std::pow(t.f1 / t.f0, u);  // exponential sweep
            phase += freq / rate;
            float env = std::min(1.0f, float(i) / (t.attack * rate + 1)) * std::pow(1.0f - u, 1.5f);
            mix[begin + i] += Sample(t.wave, phase, noise) * env * t.gain;
        }
    }
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 30000.0f);
    return std::make_shared<AudioClip>(name, rate, std::move(pcm));
}

// Eight bars of a bright pentatonic line over a bass, for the run.
AudioClipPtr Music(const std::string& name, float baseHz, float beat) {
    static const int melody[] = {0, 4, 7, 9, 7, 4, 2, 4, 0, 2, 4, 7, 9, 12, 9, 7};
    std::vector<Tone> tones;
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 16; ++i) {
            float t = (bar * 16 + i) * beat / 2;
            int step = melody[(i + bar * 3) % 16];
            float f = baseHz * 2 * std::pow(2.0f, step / 12.0f);
            tones.push_back({t, beat * 0.45f, f, f, Wave::Square, 0.12f});
            if (i % 4 == 0) {
                float b = baseHz / 2 * std::pow(2.0f, (bar % 2 ? 5 : 0) / 12.0f);
                tones.push_back({t, beat * 1.8f, b, b, Wave::Saw, 0.18f});
                tones.push_back({t, 0.05f, 120, 40, Wave::Sine, 0.5f});  // kick
            }
            if (i % 4 == 2) tones.push_back({t, 0.04f, 1, 1, Wave::Noise, 0.12f});  // hat
        }
    return Render(name, 32 * beat, tones);
}

std::map<std::string, AudioClipPtr> MakeAll() {
    std::map<std::string, AudioClipPtr> c;
    auto add = [&](AudioClipPtr clip) { c[clip->name()] = std::move(clip); };
    add(Music("audioBackgrond", 220, 0.25f));
    add(Music("audioRoadBonus", 294, 0.2f));
    add(Render("audioButton", 0.08f, {{0, 0.08f, 900, 700, Wave::Square, 0.3f}}));
    add(Render("audioTapPlay", 0.35f, {{0, 0.15f, 523, 523, Wave::Square, 0.3f}, {0.12f, 0.22f, 784, 784, Wave::Square, 0.3f}}));
    add(Render("audioOpenBox", 0.6f, {{0, 0.6f, 300, 1200, Wave::Saw, 0.25f}, {0.3f, 0.3f, 1, 1, Wave::Noise, 0.15f}}));
    add(Render("audioSwipeMove", 0.15f, {{0, 0.15f, 1, 1, Wave::Noise, 0.25f, 0.03f}}));
    add(Render("audioSwipeUp", 0.2f, {{0, 0.2f, 300, 900, Wave::Sine, 0.4f}}));
    add(Render("audioSwipeDown", 0.2f, {{0, 0.2f, 700, 200, Wave::Sine, 0.4f}}));
    add(Render("audioUpSkis", 0.5f, {{0, 0.5f, 200, 800, Wave::Saw, 0.3f}, {0, 0.5f, 1, 1, Wave::Noise, 0.1f}}));
    add(Render("audioCollider", 0.25f, {{0, 0.25f, 180, 60, Wave::Square, 0.4f}, {0, 0.1f, 1, 1, Wave::Noise, 0.3f}}));
    add(Render("audioColliderDie", 0.8f, {{0, 0.8f, 160, 30, Wave::Saw, 0.5f}, {0, 0.4f, 1, 1, Wave::Noise, 0.5f}}));
    add(Render("audioSurprise", 0.4f, {{0, 0.4f, 400, 1600, Wave::Sine, 0.4f}}));
    add(Render("audioShowMessage", 0.25f, {{0, 0.25f, 600, 900, Wave::Sine, 0.3f}}));
    add(Render("audioRocket", 1.2f, {{0, 1.2f, 1, 1, Wave::Noise, 0.4f, 0.1f}, {0, 1.2f, 80, 160, Wave::Saw, 0.2f}}));
    add(Render("audioCable", 1.0f, {{0, 1.0f, 110, 220, Wave::Square, 0.2f, 0.1f}}));
    add(Render("audioTrapoline", 0.4f, {{0, 0.4f, 150, 600, Wave::Sine, 0.5f}}));
    add(Render("audioBrokenGlass", 0.7f, {{0, 0.7f, 1, 1, Wave::Noise, 0.5f}, {0, 0.3f, 3000, 2000, Wave::Sine, 0.2f}}));
    add(Render("audioParReborn", 0.8f, {{0, 0.8f, 262, 1047, Wave::Sine, 0.35f, 0.1f}}));
    add(Render("audioParColSkis", 0.5f, {{0, 0.5f, 1, 1, Wave::Noise, 0.4f}, {0, 0.5f, 500, 100, Wave::Square, 0.2f}}));
    add(Render("audioBonusText", 0.5f, {{0, 0.2f, 659, 659, Wave::Square, 0.25f}, {0.15f, 0.35f, 988, 988, Wave::Square, 0.25f}}));
    add(Render("audioEatBonusBox", 0.3f, {{0, 0.3f, 700, 1400, Wave::Square, 0.3f}}));
    add(Render("audioPoStart", 0.9f, {{0, 0.45f, 700, 700, Wave::Square, 0.3f}, {0.45f, 0.45f, 950, 950, Wave::Square, 0.3f}}));
    add(Render("audioPoNear", 0.5f, {{0, 0.5f, 600, 900, Wave::Saw, 0.3f}}));
    add(Render("audioPoFar", 0.5f, {{0, 0.5f, 900, 600, Wave::Saw, 0.3f}}));
    add(Render("EatCoin", 0.18f, {{0, 0.08f, 1319, 1319, Wave::Square, 0.3f}, {0.06f, 0.12f, 1976, 1976, Wave::Square, 0.3f}}));
    add(Render("Horn", 0.7f, {{0, 0.7f, 330, 330, Wave::Square, 0.3f, 0.02f}, {0, 0.7f, 415, 415, Wave::Square, 0.25f, 0.02f}}));
    return c;
}

}  // namespace

const std::map<std::string, AudioClipPtr>& SoundSynth::GameClips() {
    static const std::map<std::string, AudioClipPtr> clips = MakeAll();
    return clips;
}

}  // namespace velmora::engine
