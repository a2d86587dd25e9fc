#pragma once
// Plays the banner sound every time its object is shown.
#include "engine/core/component.h"

namespace velmora::game {

class PlayAudioOnEnable : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace velmora::game
