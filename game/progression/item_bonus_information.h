#pragma once
// A mystery-box prize template's data: its texts and the inclusive range of
// the amount paid. The prize kind follows from the template's place in the
// prize list.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace velmora::game {

class ItemBonusInformation : public engine::Component {
  public:
    int codeItem = 0;
    int indexInfo = 0;  // into the prize names and descriptions
    glm::vec2 valueItem{0, 0};
};

}  // namespace velmora::game
