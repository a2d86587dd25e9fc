#pragma once
// Shows the track piece pool while its object is shown, and hides it with it.
#include "engine/core/component.h"

namespace velmora::game {

class CheckActiveMain : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velmora::game
