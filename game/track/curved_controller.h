#pragma once
// Lets the bend of the curved world wander between authored bounds while the
// runner plays, so the straight track seems to curve; faster runs bend faster.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::engine {
class CurvedWorld;
}

namespace velmora::game {

class CurvedController : public engine::Component {
  public:
    float maxXBend = 0, minXBend = 0;
    float maxYBend = 0, minYBend = 0;
    float maxXBias = 0, minXBias = 0;
    float maxYBias = 0, minYBias = 0;
    Pair speedXBend{-0.01f, 0.01f};
    Pair speedYBend{-0.01f, 0.01f};
    Pair speedXBias{-0.01f, 0.01f};
    Pair speedYBias{-0.01f, 0.01f};
    bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
    float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;
    engine::CurvedWorld* myCurved = nullptr;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace velmora::game
