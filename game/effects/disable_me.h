#pragma once
// Lets an animation event switch its object off at the end of a clip.
#include "engine/core/component.h"

namespace velmora::game {

class DisableMe : public engine::Component {
  public:
    void DisableObjects();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
