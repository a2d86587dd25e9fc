#pragma once
// A sound channel on a scene object: one clip at a time, one-shot or loop,
// on the current sound device (the null device keeps the same timing).
// Play restarts the channel; disabling or destroying its object stops it.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace velmora::engine {

class AudioSource : public Component {
  public:
    ~AudioSource() override;
    AudioClipPtr clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;
    // Applies a changed volume or pitch to a sound already playing.
    void Refresh();

  private:
    uint32_t Voice();
    uint32_t voice_ = 0;
};

}  // namespace velmora::engine
