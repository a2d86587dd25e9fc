/*
 * Returns a reference to the text at the language index; a negative index casts to a huge one and
 * gives the empty string.
 */
#include "game/services/localized_text.h"

#include "game/state/modules.h"

namespace velmora::game {

const std::string& LocalizedText(const LanguageTexts& texts) {
    static const std::string empty;
    const auto index = static_cast<std::size_t>(Modules::indexLanguage);
    return index < texts.size() ? texts[index] : empty;
}

}  // namespace velmora::game
