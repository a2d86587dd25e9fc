#pragma once
// A one-off effect: plays a sound when created and removes itself once its
// particles are done.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace velmora::game {

class DestroyParticle : public engine::Component {
  public:
    engine::AudioClipPtr sound;
    std::vector<engine::AudioClipPtr> listSound;
    float timeMore = 0;  // below 0: the effect stays

    void Start() override;
};

}  // namespace velmora::game
