#pragma once
// The first-run bonus box, shown once at a player's first game over; closing
// it goes on to the game-over pages.
#include "engine/core/component.h"

namespace velmora::game {

class MessageBonusFirst : public engine::Component {
  public:
    void ButtonCloseBox();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
