/*
 * Two hooks reached by name through CallMethod: one deactivates the object this component sits on,
 * the other plays Modules::audioShowMessage. A name it does not know returns false.
 */
#include "game/flow/deactive_message_box.h"

#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::game {

void DeactiveMessageBox::DeactiveBox() { gameObject().SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() {
    Modules::PlayAudioClipFree(Modules::audioShowMessage, false);
}

bool DeactiveMessageBox::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "DeactiveBox") return DeactiveBox(), true;
    if (method == "PlayAudioShow") return PlayAudioShow(), true;
    return false;
}

}  // namespace velmora::game
