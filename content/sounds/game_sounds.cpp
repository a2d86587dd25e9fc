/*
 * Synthesises the game's music and effects from lists of tones. GameSounds runs MakeAll on its
 * first call, rendering everything at once, and later calls return the same map; GameSound looks
 * up a single clip in it. The numbers of a tone run start, length, first and last pitch, wave and
 * loudness, with times in seconds and pitches in hertz.
 */
#include "content/sounds/game_sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/sound_synth.h"

namespace velmora::content {

namespace {

using engine::AudioClipPtr;
using engine::SoundSynth;
using engine::SynthTone;
using W = engine::SynthWave;

// Eight bars of a bright pentatonic line over a bass, for the run.
AudioClipPtr Music(const std::string& name, float baseHz, float beat) {
    static const int melody[] = {0, 4, 7, 9, 7, 4, 2, 4, 0, 2, 4, 7, 9, 12, 9, 7};
    std::vector<SynthTone> tones;
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 16; ++i) {
            // Each i is half a beat, so one pass of the outer loop lasts eight beats and the four
            // passes fill the 32 rendered; at a beat of 0.25 that is 8 seconds.
            float t = (bar * 16 + i) * beat / 2;
            // Each pass starts three notes further on, so the line varies without a second table.
            // Pass 1 opens on step 9, which for a base of 220 is 440 * 2^(9/12), about 740 Hz.
            int step = melody[(i + bar * 3) % 16];
            float f = baseHz * 2 * std::pow(2.0f, step / 12.0f);
            tones.push_back({t, beat * 0.45f, f, f, W::Square, 0.12f});
            if (i % 4 == 0) {
                // Odd passes lift the bass five semitones, from 110 to about 147 Hz for a base of
                // 220. A note comes every two beats and lasts 1.8, leaving a short gap.
                float b = baseHz / 2 * std::pow(2.0f, (bar % 2 ? 5 : 0) / 12.0f);
                tones.push_back({t, beat * 1.8f, b, b, W::Saw, 0.18f});
                tones.push_back({t, 0.05f, 120, 40, W::Sine, 0.5f});  // kick
            }
            if (i % 4 == 2) tones.push_back({t, 0.04f, 1, 1, W::Noise, 0.12f});  // hat
        }
    return SoundSynth::Render(name, 32 * beat, tones);
}

std::map<std::string, AudioClipPtr> MakeAll() {
    std::map<std::string, AudioClipPtr> c;
    // Keyed by the clip's own name, so a repeated name would replace the earlier clip.
    auto add = [&](AudioClipPtr clip) { c[clip->name()] = std::move(clip); };
    auto fx = [&](const char* name, float seconds, std::vector<SynthTone> tones) {
        add(SoundSynth::Render(name, seconds, tones));
    };
    add(Music("audioBackgrond", 220, 0.25f));
    add(Music("audioRoadBonus", 294, 0.2f));
    fx("audioButton", 0.08f, {{0, 0.08f, 900, 700, W::Square, 0.3f}});
    // The second tone starts at 0.12, before the first ends at 0.15, so they overlap; it ends at
    // 0.34, inside the 0.35 rendered.
    fx("audioTapPlay", 0.35f,
       {{0, 0.15f, 523, 523, W::Square, 0.3f}, {0.12f, 0.22f, 784, 784, W::Square, 0.3f}});
    fx("audioOpenBox", 0.6f,
       {{0, 0.6f, 300, 1200, W::Saw, 0.25f}, {0.3f, 0.3f, 1, 1, W::Noise, 0.15f}});
    fx("audioSwipeMove", 0.15f, {{0, 0.15f, 1, 1, W::Noise, 0.25f, 0.03f}});
    fx("audioSwipeUp", 0.2f, {{0, 0.2f, 300, 900, W::Sine, 0.4f}});
    fx("audioSwipeDown", 0.2f, {{0, 0.2f, 700, 200, W::Sine, 0.4f}});
    fx("audioUpSkis", 0.5f, {{0, 0.5f, 200, 800, W::Saw, 0.3f}, {0, 0.5f, 1, 1, W::Noise, 0.1f}});
    fx("audioCollider", 0.25f,
       {{0, 0.25f, 180, 60, W::Square, 0.4f}, {0, 0.1f, 1, 1, W::Noise, 0.3f}});
    fx("audioColliderDie", 0.8f,
       {{0, 0.8f, 160, 30, W::Saw, 0.5f}, {0, 0.4f, 1, 1, W::Noise, 0.5f}});
    fx("audioSurprise", 0.4f, {{0, 0.4f, 400, 1600, W::Sine, 0.4f}});
    fx("audioShowMessage", 0.25f, {{0, 0.25f, 600, 900, W::Sine, 0.3f}});
    fx("audioRocket", 1.2f,
       {{0, 1.2f, 1, 1, W::Noise, 0.4f, 0.1f}, {0, 1.2f, 80, 160, W::Saw, 0.2f}});
    fx("audioCable", 1.0f, {{0, 1.0f, 110, 220, W::Square, 0.2f, 0.1f}});
    fx("audioTrapoline", 0.4f, {{0, 0.4f, 150, 600, W::Sine, 0.5f}});
    fx("audioBrokenGlass", 0.7f,
       {{0, 0.7f, 1, 1, W::Noise, 0.5f}, {0, 0.3f, 3000, 2000, W::Sine, 0.2f}});
    fx("audioParReborn", 0.8f, {{0, 0.8f, 262, 1047, W::Sine, 0.35f, 0.1f}});
    fx("audioParColSkis", 0.5f,
       {{0, 0.5f, 1, 1, W::Noise, 0.4f}, {0, 0.5f, 500, 100, W::Square, 0.2f}});
    fx("audioBonusText", 0.5f,
       {{0, 0.2f, 659, 659, W::Square, 0.25f}, {0.15f, 0.35f, 988, 988, W::Square, 0.25f}});
    fx("audioEatBonusBox", 0.3f, {{0, 0.3f, 700, 1400, W::Square, 0.3f}});
    fx("audioPoStart", 0.9f,
       {{0, 0.45f, 700, 700, W::Square, 0.3f}, {0.45f, 0.45f, 950, 950, W::Square, 0.3f}});
    fx("audioPoNear", 0.5f, {{0, 0.5f, 600, 900, W::Saw, 0.3f}});
    fx("audioPoFar", 0.5f, {{0, 0.5f, 900, 600, W::Saw, 0.3f}});
    fx("EatCoin", 0.18f,
       {{0, 0.08f, 1319, 1319, W::Square, 0.3f}, {0.06f, 0.12f, 1976, 1976, W::Square, 0.3f}});
    fx("Horn", 0.7f,
       {{0, 0.7f, 330, 330, W::Square, 0.3f, 0.02f}, {0, 0.7f, 415, 415, W::Square, 0.25f, 0.02f}});
    return c;
}

}  // namespace

const std::map<std::string, AudioClipPtr>& GameSounds() {
    // Initialised once, even when several threads arrive together, and kept until exit, so the
    // returned reference stays valid.
    static const std::map<std::string, AudioClipPtr> clips = MakeAll();
    return clips;
}

AudioClipPtr GameSound(const std::string& name) {
    const auto& clips = GameSounds();
    auto it = clips.find(name);
    // Names must match exactly, case included; an unknown one gives null, which the caller has to
    // handle.
    return it == clips.end() ? nullptr : it->second;
}

}  // namespace velmora::content
