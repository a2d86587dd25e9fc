#pragma once
// A pooled pickup effect: a sound and the particle systems of its children.
#include "engine/core/component.h"
#include "game/state/sound_clip.h"

namespace velmora::game {

class PlayParticle : public engine::Component {
  public:
    AudioClipRef audioPlay;

    void Play(bool isCoins);
    // The first child's particles are still out.
    bool IsPlay() const;
};

}  // namespace velmora::game
