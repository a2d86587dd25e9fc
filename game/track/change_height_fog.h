#pragma once
// Thins the fog and fades the distant city while the runner rises on a
// balloon, so the view opens up with height.
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ChangeHeightFog : public engine::Component {
  public:
    float maxHeight = 50.0f;
    Pair fogOrigin{70, 130};
    Pair fogMinValue{0, 30};
    engine::MaterialPtr matBGFakeCity;
    Color colorOrigin{1, 1, 1, 1};

    void ResetValue();
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
