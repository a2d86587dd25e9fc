#pragma once
// What the share, invite, rate and log-in boxes have in common: a title, a
// note and a button caption in the player's language, and a close that
// plays the box's closing animation and the button sound.
#include <string_view>

#include "engine/core/component.h"
#include "game/localization/text_table.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class SocialMessageBox : public engine::Component {
  public:
    LabelRef textTitle;
    LabelRef textNote;
    LabelRef textButton;
    // The sizes the title and button captions start from before they fit.
    float titleSize = 30, buttonSize = 24;

    // Called by the opener before it shows the box.
    void StartShowMessage();
    void ButtonCloseClick();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    // Replaces the note under the title (in the body font).
    void ShowNote(const LanguageTexts& texts);
    virtual const LanguageTexts& TitleTexts() const = 0;
    virtual const LanguageTexts& NoteTexts() const = 0;
    virtual const LanguageTexts& ButtonTexts() const = 0;
};

}  // namespace velmora::game
