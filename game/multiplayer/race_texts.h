#pragma once
// The texts of the race screens, in all eleven languages, from their own
// table (content/texts/race_texts.json) compiled into the binary. A label
// reads RaceTexts::Get("raceCreateRoom") and shows the current language's
// entry; a key missing from the table reads as its own name.
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/text_table.h"

namespace velmora::game {

class RaceTexts {
  public:
    static const LanguageTexts& Get(std::string_view key);
    // Faults of the embedded table (a key short of a language, an empty
    // text, a bad document); empty when sound.
    static const std::vector<std::string>& Problems();
    static const std::vector<std::string>& Keys();
};

}  // namespace velmora::game
