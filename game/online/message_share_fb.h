#pragma once
// The box that offers to share the game (and the character it pays once).
#include "game/online/social_message_box.h"

namespace velmora::game {

class MessageShareFB : public SocialMessageBox {
  public:
    void ButtonShareClick();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    const LanguageTexts& TitleTexts() const override;
    const LanguageTexts& NoteTexts() const override;
    const LanguageTexts& ButtonTexts() const override;
};

}  // namespace velmora::game
