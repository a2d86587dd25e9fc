/*
 * Open and Close drive a dialog through a pair of animator triggers, and each clears the other's
 * trigger before setting its own.
 */
#include "game/flow/dialog_box.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"

namespace velmora::game::dialog_box {

bool Shown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Open(engine::SceneObject* dialog) {
    if (!dialog) return;
    dialog->SetActive(true);
    if (auto* animator = dialog->GetComponent<engine::Animator>()) {
        // A TriClose still pending from an earlier Close could otherwise shut the dialog again as
        // it opens.
        animator->ResetTrigger("TriClose");
        animator->SetTrigger("TriOpen");
    }
}

void Close(engine::SceneObject* dialog) {
    if (!dialog) return;
    auto* animator = dialog->GetComponent<engine::Animator>();
    // The trigger can hide the dialog only if a controller is there to play the clip and the
    // object is active in the hierarchy.
    if (animator && animator->controller() && dialog->activeInHierarchy()) {
        animator->ResetTrigger("TriOpen");
        animator->SetTrigger("TriClose");
    } else {
        dialog->SetActive(false);
    }
}

}  // namespace velmora::game::dialog_box
