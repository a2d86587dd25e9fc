#pragma once
// Turns the sky slowly, unless effects are at their lowest.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace velmora::game {

class RotateSkyBox : public engine::Component {
  public:
    engine::MaterialPtr myMatSky;
    float speed = 1.0f;

    void Update() override;
};

}  // namespace velmora::game
