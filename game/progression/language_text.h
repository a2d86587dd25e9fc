#pragma once
// The current language's entry of a text list, and a label set in the
// current language's font A (titles, buttons) or font B (body text).
#include <string>

#include "game/localization/text_table.h"

namespace velmora::engine {
class Label;
}

namespace velmora::game {

class LanguageText {
  public:
    static const std::string& Of(const LanguageTexts& texts);
    // Null-safe: a missing label changes nothing.
    static void Set(engine::Label* label, const std::string& text, bool fontA);
};

}  // namespace velmora::game
