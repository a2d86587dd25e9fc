#include "game/localization/start_language.h"

#include <algorithm>

#include "game/localization/all_languages.h"
#include "game/online/country_codes.h"

namespace velmora::game {
namespace {

// Position of the code in the language list, offered or not; -1 when absent.
int PositionOfCode(std::string_view code) {
    const auto& codes = AllLanguages::listLangShort();
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

bool Offered(int index) {
    const auto& support = AllLanguages::listSupport();
    return index >= 0 && static_cast<size_t>(index) < support.size() &&
           support[static_cast<size_t>(index)];
}

}  // namespace

int IndexLanguageFromCode(std::string_view code) {
    const int index = PositionOfCode(code);
    return Offered(index) ? index : -1;
}

StartLanguage ChooseStartLanguage(int autoCheckLang, engine::SystemLanguage systemLanguage,
                                  std::string_view savedCode, int currentIndex) {
    if (autoCheckLang == 1) {
        const int fromDevice = IndexLanguageFromCode(ToCountryCode(systemLanguage));
        if (fromDevice >= 0) return {fromDevice, true};
    }
    int index = PositionOfCode(savedCode);
    if (index < 0) index = 0;
    int chosen = Offered(index) ? index : currentIndex;
    // Every label indexes its text list with this value, so it must be in range.
    if (chosen < 0 || chosen >= AllLanguages::kLanguageCount) chosen = 0;
    return {chosen, false};
}

}  // namespace velmora::game
