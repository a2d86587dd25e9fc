/*
 * Forwards typed values to a scene object as messages named by the header's constants, and does
 * nothing when the object is null.
 */
#include "game/state/scene_messages.h"

#include "engine/core/scene_object.h"

namespace velmora::game::scene_messages {

void SetText(engine::SceneObject* object, const std::string& text) {
    if (object) object->SendMessage(kSetText, text);
}

void SetTrigger(engine::SceneObject* object, const std::string& trigger) {
    if (object) object->SendMessage(kSetTrigger, trigger);
}

void ResetTrigger(engine::SceneObject* object, const std::string& trigger) {
    if (object) object->SendMessage(kResetTrigger, trigger);
}

void SetFillAmount(engine::SceneObject* object, float fill) {
    if (object) object->SendMessage(kSetFillAmount, fill);
}

void SetPictureShown(engine::SceneObject* object, bool shown) {
    // The flag is turned into an int before sending, so the message carries 1 or 0 and not a bool.
    if (object) object->SendMessage(kSetPictureShown, shown ? 1 : 0);
}

}  // namespace velmora::game::scene_messages
