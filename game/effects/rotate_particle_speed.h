#pragma once
// Tilts a particle system (the speed lines of a flight) to suit the screen's
// shape: -120 degrees on a 480 x 800 portrait screen, flatter on wider ones.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::game {

class RotateParticleSpeed : public engine::Component {
  public:
    float numChange = 15;

    void Update() override;
    // The tilt for a screen of that size, in degrees.
    float TiltFor(glm::vec2 screen) const;
};

}  // namespace velmora::game
