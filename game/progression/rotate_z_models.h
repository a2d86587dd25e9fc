#pragma once
// Turns a display model about its own forward (z) axis while started; a stop
// puts it back at its rest angle. Physics-step driven, so the turn speed does
// not depend on the frame rate.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::game {

class RotateZModels : public engine::Component {
  public:
    float speedRotate = 100;  // degrees per second
    bool startStatus = false;
    glm::vec3 originAngle{0};  // rest orientation, Euler degrees

    void StartRotate() { startStatus = true; }
    void StopRotate();
    void FixedUpdate() override;
};

}  // namespace velmora::game
