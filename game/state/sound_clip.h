#pragma once
// A sound clip as the game holds it: a name (tests and the state dump look
// clips up by it), its length in seconds, and the audio module's samples.
#include <memory>
#include <string>

#include "game/state/modules_forward.h"

namespace velmora::game {

struct SoundClip {
    std::string name;
    float length = 0;
    std::shared_ptr<engine::AudioClip> samples;  // null on the silent device
};

using AudioClipRef = std::shared_ptr<const SoundClip>;

}  // namespace velmora::game
