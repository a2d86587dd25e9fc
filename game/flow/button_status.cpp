#include "game/flow/button_status.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace velmora::game {

void ButtonStatus::Enable() { Apply(true, enableColorBackground, enableColorText); }

void ButtonStatus::Disable() { Apply(false, disableColorBackground, disableColorText); }

void ButtonStatus::Apply(bool clickable, glm::vec4 background, glm::vec4 text) {
    // The button is on this object, or on the background's when the look is
    // kept on a parent.
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (!button && myBackground) button = myBackground->gameObject().GetComponent<engine::Button>();
    if (button) button->interactable = clickable;
    if (myBackground) myBackground->color = background;
    if (myText) myText->color = text;
    if (myIcon) myIcon->color = text;
}

bool ButtonStatus::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "Enable") return Enable(), true;
    if (method == "Disable") return Disable(), true;
    return false;
}

}  // namespace velmora::game
