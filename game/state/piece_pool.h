#pragma once
// The pool of track pieces as the loading screen sees it: start filling, and
// how far the fill has come (0..1). The track's pool derives from this; the
// base is a pool without any piece code, which is full at once.
#include "engine/core/component.h"

namespace velmora::game {

class PiecePool : public engine::Component {
  public:
    virtual void CallStart() {}
    virtual float GetPercent() const { return 1.0f; }
};

}  // namespace velmora::game
