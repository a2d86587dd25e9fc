#pragma once
// The game's sounds, made by the engine's synthesizer once per process. Each
// clip is named after the Modules field that holds it ("audioButton"...);
// the coin pickup's is "EatCoin" and the police car's "Horn".
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"

namespace velmora::content {

const std::map<std::string, engine::AudioClipPtr>& GameSounds();
// The clip of that name, or null when the list has none (a typo is silence,
// and the sounds test checks every name the game asks for).
engine::AudioClipPtr GameSound(const std::string& name);

}  // namespace velmora::content
