/*
 * Builds prize texts from an index into the current language's lists; an index outside a list
 * gives empty text.
 */
#include "game/progression/reward_kind_text.h"

#include "game/localization/all_languages.h"
#include "game/progression/language_text.h"

namespace velmora::game {
namespace {

// The result is a reference, so the fallback is static and outlives the call. A negative index is
// caught before the cast would wrap it.
const std::string& Entry(const std::vector<LanguageTexts>& list, int index) {
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? LanguageText::Of(list[static_cast<size_t>(index)])
               : kNone;
}

}  // namespace

// Kind 2 with amount 3 starts "3x ", kind 0 with 1200 starts "1200 ".
std::string RewardKindText::Title(int kind, int amount, int indexInfo) {
    // Counted items read "3x"; coins and keys are a plain amount.
    const char* times = kind >= 2 ? "x" : "";
    return std::to_string(amount) + times + " " +
           Entry(AllLanguages::otherNameItemBonus(), indexInfo);
}

std::string RewardKindText::Note(int indexInfo) {
    return Entry(AllLanguages::otherInfoItemBonus(), indexInfo);
}

}  // namespace velmora::game
