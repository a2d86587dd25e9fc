/*
 * Ties the sound device's lifetime to the app's through two forwarding calls.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"

namespace velmora::engine {

void AudioSystem::Install(bool silent) { AudioDevice::Open(silent); }

void AudioSystem::Shutdown() { AudioDevice::Close(); }

}  // namespace velmora::engine
