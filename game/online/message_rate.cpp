/*
 * Supplies the rate box's texts and handles its one button, whose name CallMethod matches before
 * leaving other names to SocialMessageBox.
 */
#include "game/online/message_rate.h"

#include "engine/platform/device.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

const LanguageTexts& MessageRate::TitleTexts() const { return AllLanguages::menuRate(); }
const LanguageTexts& MessageRate::NoteTexts() const { return AllLanguages::menuNoteRate(); }
const LanguageTexts& MessageRate::ButtonTexts() const { return AllLanguages::menuButtonRate(); }

void MessageRate::ButtonRateClick() {
    engine::Device::OpenAddress(Modules::linkStoreGame);
    // Set before SaveRateGame, which takes no argument and so can only save what Modules already
    // holds.
    Modules::clickRate = 1;
    Modules::SaveRateGame();
    ButtonCloseClick();
}

bool MessageRate::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonRateClick") return ButtonRateClick(), true;
    return SocialMessageBox::CallMethod(method, arg);
}

}  // namespace velmora::game
