#pragma once
// What a track piece restarts each time it is laid: an obstacle or a pickup.
// The piece only knows this much of them, so the track does not depend on
// the gameplay that stands on it.
#include "engine/core/component.h"

namespace velmora::game {

class PieceContent : public engine::Component {
  public:
    virtual void CallStart() = 0;
};

}  // namespace velmora::game
