#pragma once
// A pooled pickup effect: a sound and the particle systems of its children.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace velmora::game {

class PlayParticle : public engine::Component {
  public:
    engine::AudioClipPtr audioPlay;

    void Play(bool isCoins);
    // The first child's particles are still out.
    bool IsPlay() const;
};

}  // namespace velmora::game
