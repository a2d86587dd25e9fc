/*
 * Supplies the share box's texts and handles its button, leaving other method names to
 * SocialMessageBox.
 */
#include "game/online/message_share_fb.h"

#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

const LanguageTexts& MessageShareFB::TitleTexts() const { return AllLanguages::menuShare(); }
const LanguageTexts& MessageShareFB::NoteTexts() const { return AllLanguages::menuNoteShare(); }
const LanguageTexts& MessageShareFB::ButtonTexts() const { return AllLanguages::menuButtonShare(); }

void MessageShareFB::ButtonShareClick() {
    // The reward comes through ClickShareFB's own callback, which does not use this box, so the
    // box can close at once.
    Modules::ClickShareFB();
    ButtonCloseClick();
}

bool MessageShareFB::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonShareClick") return ButtonShareClick(), true;
    return SocialMessageBox::CallMethod(method, arg);
}

}  // namespace velmora::game
