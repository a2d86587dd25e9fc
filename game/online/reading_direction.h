#pragma once
// Screens are authored to read from the left. Placed on a dialog, this lays
// out the listed panels for the current language each time the dialog is
// shown: mirrored for a right-to-left language (each panel's children swap
// sides, see row_direction.h), as authored otherwise. A panel left empty or
// destroyed is skipped.
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ReadingDirection : public engine::Component {
  public:
    std::vector<ObjectRef> panels;

    void OnEnable() override;

  private:
    std::vector<bool> mirrored_;  // per panel, whether it is laid out mirrored now
};

}  // namespace velmora::game
