/*
 * Lets a refresh sent by name enable or disable the object this component sits on, using
 * RecordButtons' rule.
 */
#include "game/services/share_video_button.h"

#include "game/services/record_buttons.h"

namespace velmora::game {

bool ShareVideoButton::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "RefreshShareButton")
        return RecordButtons::SetStatusButShareVideo(&gameObject()), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
