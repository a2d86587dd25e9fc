#include "engine/audio/sound_output_probe.h"

namespace velmora::engine {

// The page's Web Audio; it starts suspended until the player first acts.
bool SoundOutputMayExist() { return true; }

}  // namespace velmora::engine
