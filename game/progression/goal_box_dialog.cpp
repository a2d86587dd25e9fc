/*
 * Forwards the language refresh and two button messages to the controller; other names, or a
 * missing controller, go to the base class.
 */
#include "game/progression/goal_box_dialog.h"

#include "game/progression/goal_box_controller.h"

namespace velmora::game {

bool GoalBoxDialog::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "UpdateLanguage" || method == "ButtonApplyCancelClick" ||
        method == "ButtonCloseClick")
        if (GoalBoxController* box = controller.Get()) return box->CallMethod(method, arg);
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
