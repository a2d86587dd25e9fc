/*
 * Start hooks the click of the Button on the same object to ClickButton, which sends this row's
 * indexLang to listLanguageBox as a ChangeLanguage message.
 */
#include "game/flow/button_language.h"

#include "engine/ui/button.h"

namespace velmora::game {

void ButtonLanguage::Start() {
    if (bound_) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    // Set once a Button is found: a repeated Start adds no second handler, while one that found no
    // Button can try again.
    bound_ = true;
    engine::Ref<ButtonLanguage> self(this);
    button->onClick.push_back([self] {
        if (self) self->ClickButton();
    });
}

void ButtonLanguage::ClickButton() {
    if (listLanguageBox) listLanguageBox->SendMessage("ChangeLanguage", indexLang);
}

bool ButtonLanguage::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "ClickButton") return ClickButton(), true;
    return false;
}

}  // namespace velmora::game
