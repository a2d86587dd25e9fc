#pragma once
// A fixed label of the race screens: whenever it is shown it takes its text
// for the current language, from the race texts or, for the keys the game
// shares with other screens, from the game's text table.
#include <string>

#include "engine/core/component.h"

namespace velmora::game {

class RaceLabel : public engine::Component {
  public:
    std::string key;
    bool fontB = false;

    void OnEnable() override;
    void Refresh();
};

}  // namespace velmora::game
