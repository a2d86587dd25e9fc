/*
 * Shows a titled dialog that closes with a click sound, from its button or the back key alike.
 */
#include "game/flow/shell_dialog.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/state/modules.h"

namespace velmora::game {

void ShellDialog::OnEnable() {
    // Update ignores the back key during this frame; otherwise a press still reported in the frame
    // of opening would close the dialog at once.
    shownFrame_ = engine::Time::frameCount;
    if (title) language_label::Set(textTitle.Get(), *title);
}

void ShellDialog::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Close(&gameObject());
}

void ShellDialog::Update() {
    if (engine::Input::backPressed() && engine::Time::frameCount != shownFrame_) ButtonCloseClick();
}

bool ShellDialog::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonCloseClick") return ButtonCloseClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
