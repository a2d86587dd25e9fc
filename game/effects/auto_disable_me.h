#pragma once
// Switches its object off as soon as the watched picture has something to
// show (placeholders hidden once a downloaded avatar arrives).
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"

namespace velmora::game {

class AutoDisableMe : public engine::Component {
  public:
    engine::Ref<engine::Image> imageCheck;

    void FixedUpdate() override;
};

}  // namespace velmora::game
