/*
 * The call sits in OnEnable, not Start, so re-enabling repeats it.
 */
#include "game/effects/play_audio_on_enable.h"

#include "game/state/modules.h"

namespace velmora::game {

void PlayAudioOnEnable::OnEnable() { Modules::PlayAudioClipFree(Modules::audioBonusText, false); }

}  // namespace velmora::game
