#pragma once
// The text of a table entry in the player's language (Modules::indexLanguage);
// empty when the entry has no text for it.
#include <string>

#include "game/localization/text_table.h"

namespace velmora::game {

const std::string& LocalizedText(const LanguageTexts& texts);

}  // namespace velmora::game
