#pragma once
// Spins a flat prop about its own depth axis at a steady rate.
#include "engine/core/component.h"

namespace velmora::game {

class RotateQuads : public engine::Component {
  public:
    float speedRotate = 100;  // degrees per second

    void FixedUpdate() override;
};

}  // namespace velmora::game
