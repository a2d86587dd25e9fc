#pragma once
// Makes sounds in code: voices from a few oscillators and noise, each with an
// exponential frequency sweep and an attack/decay envelope, mixed into one
// mono clip. The clip's samples depend only on its name and voices (the noise
// is seeded by the name), so the same list always sounds the same.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace velmora::engine {

enum class SynthWave { Sine, Square, Saw, Noise };

// One voice of a clip: from `start` for `length` seconds, sweeping from f0 to
// f1 Hz, `gain` at full envelope, reaching it after `attack` seconds.
struct SynthTone {
    float start = 0;
    float length = 0.2f;
    float f0 = 440;
    float f1 = 440;
    SynthWave wave = SynthWave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;
};

class SoundSynth {
  public:
    static constexpr int kSampleRate = 22050;
    // A clip `seconds` long; voices that run past its end are cut there.
    // The mix is clamped to ±30000 so loud voices never wrap around.
    static AudioClipPtr Render(const std::string& name, float seconds,
                               const std::vector<SynthTone>& tones);
};

}  // namespace velmora::engine
