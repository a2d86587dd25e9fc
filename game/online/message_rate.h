#pragma once
// The box that asks the player to rate the game on its store page.
#include "game/online/social_message_box.h"

namespace velmora::game {

class MessageRate : public SocialMessageBox {
  public:
    void ButtonRateClick();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    const LanguageTexts& TitleTexts() const override;
    const LanguageTexts& NoteTexts() const override;
    const LanguageTexts& ButtonTexts() const override;
};

}  // namespace velmora::game
