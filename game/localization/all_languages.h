#pragma once
// Every text the game shows, in all eleven languages. A label reads
// AllLanguages::menuTapToPlay()[Modules::indexLanguage]. The table is built
// once, on first use, from the embedded data file and never changes after.
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/text_keys.h"
#include "game/localization/text_table.h"

namespace velmora::game {

class AllLanguages {
  public:
    static constexpr int kLanguageCount = 11;
    // Used when nobody passes the store's value before the first read.
    static constexpr int kDefaultCoinBonusInvite = 300;

    // Builds the table now, filling the invite note with `coinBonusInvite`.
    // Only the first build counts: once built the table is immutable and a
    // later call changes nothing. Any accessor builds it with the default.
    static void Initialize(int coinBonusInvite);

    static const std::string& gameName();
    // Language names as the list dialog shows them, their two-letter codes as
    // saved, and whether each is offered; all in table order.
    static const std::vector<std::string>& listLanguage();
    static const std::vector<std::string>& listLangShort();
    static const std::vector<bool>& listSupport();

#define VELMORA_DECLARE_TEXT(key) static const LanguageTexts& key();
    VELMORA_TEXT_KEYS(VELMORA_DECLARE_TEXT)
#undef VELMORA_DECLARE_TEXT

#define VELMORA_DECLARE_NESTED(key, entries) static const std::vector<LanguageTexts>& key();
    VELMORA_NESTED_TEXT_KEYS(VELMORA_DECLARE_NESTED)
#undef VELMORA_DECLARE_NESTED

    // Lookup by key name for labels whose key comes from data; nullptr when
    // there is no such key.
    static const LanguageTexts* Find(std::string_view key);
    static const std::vector<LanguageTexts>* FindNested(std::string_view key);

    // What went wrong while building (a damaged data file); empty normally.
    // Missing texts are filled with the English text or the key name, so a
    // label never indexes out of range.
    static const std::vector<std::string>& BuildProblems();
};

}  // namespace velmora::game
