/*
 * Picks texts and label fonts by Modules::indexLanguage, so both follow the same language setting.
 */
#include "game/progression/language_text.h"

#include "engine/ui/label.h"
#include "game/localization/language_fonts.h"
#include "game/state/modules.h"

namespace velmora::game {

const std::string& LanguageText::Of(const LanguageTexts& texts) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const size_t index = static_cast<size_t>(Modules::indexLanguage);
    // An index outside the list, including a negative one made huge by the cast, falls back to the
    // first entry.
    if (index < texts.size()) return texts[index];
    return texts.empty() ? kNone : texts[0];
}

void LanguageText::Set(engine::Label* label, const std::string& text, bool fontA) {
    if (!label) return;
    label->text = text;
    label->fonts = fontA ? LanguageFonts::LoadA(Modules::indexLanguage)
                         : LanguageFonts::LoadB(Modules::indexLanguage);
}

}  // namespace velmora::game
