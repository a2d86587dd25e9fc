#pragma once
// A sound channel on a scene object: one clip at a time, with pitch, volume
// and looping, played on the current sound device.
#include "engine/core/component.h"
#include "game/state/sound_clip.h"

namespace velmora::game {

class SoundChannel : public engine::Component {
  public:
    AudioClipRef clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float value);

    void OnDestroy() override { Stop(); }

  private:
    int voice_ = 0;
};

}  // namespace velmora::game
