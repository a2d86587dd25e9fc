#pragma once
// On every collider of an obstacle: how the hero's contact with it is judged
// and which object goes away when the way is cleared.
#include "engine/core/component.h"
#include "game/gameplay/type_barrier.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class BarrierInformation : public engine::Component {
  public:
    bool supportSkis = false;
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false;
    bool isWallRight = false;
    bool neverDestroy = false;
    ObjectRef parentBarrier;  // none: the own object, from the first frame on

    void Start() override;
};

}  // namespace velmora::game
