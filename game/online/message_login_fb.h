#pragma once
// The log-in box the game draws for the social network: the player types
// the name to log in with (the graph binds it to this device's secret at
// the first log-in), and the bonus of the first log-in is announced.
#include <string>
#include <string_view>

#include "engine/core/object_ref.h"
#include "engine/services/social_network.h"
#include "engine/ui/input_field.h"
#include "game/online/social_message_box.h"

namespace velmora::game {

class MessageLoginFB : public SocialMessageBox {
  public:
    static constexpr std::size_t kMaxNameBytes = 64;  // what the graph accepts

    engine::Ref<engine::InputField> inputName;

    // Logs in with the typed name; the box stays, saying so, until the
    // network answers: it closes on success and says why on a failure.
    void ButtonLoginClick();
    void OnLoginResult(const engine::LoginResult& result);
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
    void OnEnable() override;

    // The typed name without outer blanks or control characters, cut to the
    // graph's limit on a character boundary; empty when nothing is left.
    static std::string LoginName(std::string_view typed);
    // "Get 10000 coins immediately" in every language: the first log-in's bonus.
    static const LanguageTexts& BonusNoteTexts();

  protected:
    const LanguageTexts& TitleTexts() const override;
    const LanguageTexts& NoteTexts() const override;
    const LanguageTexts& ButtonTexts() const override;
};

}  // namespace velmora::game
