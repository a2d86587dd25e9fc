#pragma once
// On a power-up model worn by the runner: pulls coins within its radius.
// The magnet pulls every coin around; sneakers and hoverboard pull only the
// coins of the runner's lane it jumps over.
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/type_magnet.h"
#include "game/state/modules_types.h"

namespace velmora::engine {
class Collider;
}

namespace velmora::game {

class MagnetController : public engine::Component {
  public:
    float radiusMagnet = 10;
    float speedMove = 0.1f;
    float radiusEnd = 0.1f;
    TypeMagnet typeMagnet = TypeMagnet::magnet;
    float oldTime = 0;

    void FixedUpdate() override;
    void SetupCoins(engine::SceneObject* coinSet, engine::SceneObject* objectFollow);

  private:
    bool Works() const;
    std::vector<engine::Collider*> found_;
};

}  // namespace velmora::game
