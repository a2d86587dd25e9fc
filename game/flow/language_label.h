#pragma once
// Sets a label's text and font for the current language (Modules::indexLanguage):
// font A for titles and buttons, font B for body text, each followed by the
// installed faces of that language so every glyph finds a face. Null-safe.
#include <string>

#include "game/localization/text_table.h"

namespace velmora::engine {
class Label;
}

namespace velmora::game::language_label {

// The current language's entry of a text list ("" when the list is short).
const std::string& Pick(const LanguageTexts& texts);
void Set(engine::Label* label, const LanguageTexts& texts, bool fontB = false);
void SetFont(engine::Label* label, bool fontB = false);

}  // namespace velmora::game::language_label
