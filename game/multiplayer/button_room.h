#pragma once
// One entry of the lobby's room list: pressing it asks the lobby to join
// the room it names.
#include <string>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ButtonRoom : public engine::Component {
  public:
    std::string nameRoom = "Room1";
    ObjectRef networkManagerBox;

    void ClickButton();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
