/*
 * Fills a dialog's three labels from the text tables its subclass supplies, then fits the title
 * and button captions; the note is left unfitted. Texts and fonts are picked from
 * Modules::indexLanguage at the moment of the call, so a box that is already open keeps its old
 * language until StartShowMessage runs again.
 */
#include "game/online/social_message_box.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "game/localization/language_fonts.h"
#include "game/online/fit_label.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

void Show(const LabelRef& label, const LanguageTexts& texts, bool bodyFont) {
    engine::Label* l = label.Get();
    if (!l) return;
    // A negative index reads entry 0 of the table. An index past the end, such as 7 in a table of
    // 5 texts, fails the size test below and leaves the label empty.
    const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
    l->fonts = bodyFont ? LanguageFonts::LoadB(Modules::indexLanguage)
                        : LanguageFonts::LoadA(Modules::indexLanguage);
    l->text = language < texts.size() ? texts[language] : std::string();
}

}  // namespace

void SocialMessageBox::StartShowMessage() {
    Show(textTitle, TitleTexts(), false);
    Show(textNote, NoteTexts(), true);
    Show(textButton, ButtonTexts(), false);
    // Fitting comes last because the width depends on the text and font just set.
    FitWidth(textTitle.Get(), titleSize);
    FitWidth(textButton.Get(), buttonSize);
}

void SocialMessageBox::ShowNote(const LanguageTexts& texts) { Show(textNote, texts, true); }

void SocialMessageBox::ButtonCloseClick() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>();
        animator && animator->controller())
        animator->SetTrigger("TriClose");
    else
        gameObject().SetActive(false);  // no closing clip would hide it
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

bool SocialMessageBox::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartShowMessage") return StartShowMessage(), true;
    if (method == "ButtonCloseClick") return ButtonCloseClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
