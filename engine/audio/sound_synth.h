#pragma once
// Makes the game's sounds in code: short effects from a few oscillators and
// noise with envelopes, and a looping music track.
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"

namespace velmora::engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;
    // Every clip the game uses, by its name (the coin pickup is "EatCoin").
    static const std::map<std::string, AudioClipPtr>& GameClips();
};

}  // namespace velmora::engine
