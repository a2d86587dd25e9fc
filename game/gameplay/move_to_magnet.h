#pragma once
// Added to a coin while a magnet pulls it: the coin leaves the track, flies
// to the magnet, and is counted when it arrives.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MoveToMagnet : public engine::Component {
  public:
    ObjectRef myMagnet;
    float speedMove = 0.1f;  // per physics step, not scaled by time
    float radiusEnd = 0.1f;
    ObjectRef oldParent;

    void Start() override;
    void FixedUpdate() override;
    void DestroyMe();

  private:
    void SetColliderEnabled(bool value);
    bool released_ = false;
};

}  // namespace velmora::game
