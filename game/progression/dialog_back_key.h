#pragma once
// On the root of a progression dialog (the goal boxes, the free rewards):
// the device's back key closes it through its own "ButtonCloseClick", as
// the close button does. The key press that opened it does not count.
#include <cstdint>

#include "engine/core/component.h"

namespace velmora::game {

class DialogBackKey : public engine::Component {
  public:
    void OnEnable() override;
    void Update() override;

  private:
    uint64_t shownFrame_ = 0;
};

}  // namespace velmora::game
