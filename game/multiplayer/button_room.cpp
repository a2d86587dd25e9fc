/*
 * Turns a press on a room entry into a "ButtonJoinSelect" message carrying the room's name;
 * without a lobby object the press does nothing.
 */
#include "game/multiplayer/button_room.h"

#include "engine/core/scene_object.h"

namespace velmora::game {

void ButtonRoom::ClickButton() {
    if (engine::SceneObject* lobby = networkManagerBox.Get())
        lobby->SendMessage("ButtonJoinSelect", nameRoom);
}

bool ButtonRoom::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ClickButton") return ClickButton(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
