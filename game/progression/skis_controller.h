#pragma once
// A hoverboard's catalogue entry, on each hoverboard template.
#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace velmora::game {

class SkisController : public engine::Component {
  public:
    std::string idSkis = "001";
    float costSkis = 10000;
    int noteSkis = 0;            // index into the hoverboard descriptions
    engine::SpritePtr iconSale;  // none: no sale badge
};

}  // namespace velmora::game
