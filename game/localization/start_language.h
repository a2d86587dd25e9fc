#pragma once
// The language chosen at start-up, from the device language on the first
// launch and from the saved setting afterwards. Pure, so the save-data loader
// decides with it and does the saving itself.
#include <string_view>

#include "engine/platform/system_language.h"

namespace velmora::game {

struct StartLanguage {
    int indexLanguage;
    // True when the device language was taken: the loader then sets
    // autoCheckLang to 0 and saves it and the settings.
    bool fromDevice;
};

// Index of a two-letter code in AllLanguages::listLangShort() when that
// language is offered; -1 otherwise.
int IndexLanguageFromCode(std::string_view code);

// `autoCheckLang` and `savedCode` ("SaveSetLanguage", "EN" when absent) are the
// loaded values; `currentIndex` is indexLanguage before the choice. With
// autoCheckLang 1 and a device language the game offers, that language wins;
// otherwise the saved code does (an unknown code gives English). The result
// is always a valid index of the language table.
StartLanguage ChooseStartLanguage(int autoCheckLang, engine::SystemLanguage systemLanguage,
                                  std::string_view savedCode, int currentIndex);

}  // namespace velmora::game
