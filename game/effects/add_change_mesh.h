#pragma once
// Puts an extra model (a copy of a template) under this object on its first frame.
#include "engine/core/component.h"
#include "engine/core/object_template.h"

namespace velmora::game {

class AddChangeMesh : public engine::Component {
  public:
    engine::ObjectTemplate objectCheck;

    void Start() override;
};

}  // namespace velmora::game
