/*
 * Keeps one shared device pointer and answers with a silent device while it is null.
 */
#include "game/state/sound_output.h"

#include "game/state/silent_sound_output.h"

namespace velmora::game {
namespace {
SoundOutput*& Installed() {
    // Initialised on first use, so static start-up order does not matter.
    static SoundOutput* output = nullptr;
    return output;
}
}  // namespace

SoundOutput& SoundOutput::Current() {
    static SilentSoundOutput silent;
    SoundOutput* output = Installed();
    return output ? *output : silent;
}

void SoundOutput::Install(SoundOutput* output) { Installed() = output; }

}  // namespace velmora::game
