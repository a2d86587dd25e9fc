/*
 * Guards the table of translated texts and the lists built from it. The embedded JSON is parsed
 * and checked on its own first, then the lists are read through AllLanguages by language index, by
 * key and by name. One index means the same language in every list, so much of the work here is
 * making sure that order holds. The built table is shared by the whole process and is not built
 * again.
 */
#include "game/localization/all_languages.h"

#include <gtest/gtest.h>

#include "game/localization/embedded_texts.h"
#include "game/localization/text_table_check.h"

namespace velmora::game {
namespace {

TEST(AllLanguages, embeddedTableIsCompleteAndKeepsTheEnglishMarkup) {
    std::string error;
    // The parsed table is dereferenced just below, so a failed parse has to stop the test here,
    // with the parser's own message.
    const auto table = TextTable::Parse(EmbeddedTextsJson(), error);
    ASSERT_TRUE(table) << error;
    const std::vector<std::string> faults = CheckTextTable(*table);
    // Joins the faults so that one failed run lists them all.
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    // 141 keys in total. Adding or removing a key in the table means changing this sum as well.
    EXPECT_EQ(table->Keys().size(), 134u + 5u + 2u);  // + the log-in box's two refusals
    EXPECT_TRUE(AllLanguages::BuildProblems().empty());
}

TEST(AllLanguages, languageOrderNamesAndSavedCodes) {
    // The position is the language index used throughout: 7 is 日本語 here, JP among the codes, and
    // the eighth text of each key.
    const std::vector<std::string> names = {"English", "Русский",   "Français",  "Deutsche",
                                            "Español", "Português", "عربى",      "日本語",
                                            "한국어",  "中文",      "Tiếng Việt"};
    const std::vector<std::string> codes = {"EN", "RU", "FR", "DE", "ES", "PT",
                                            "SA", "JP", "KR", "CN", "VN"};
    EXPECT_EQ(AllLanguages::listLanguage(), names);
    EXPECT_EQ(AllLanguages::listLangShort(), codes);
    EXPECT_EQ(AllLanguages::listSupport(), std::vector<bool>(11, true));
}

TEST(AllLanguages, englishTextsAreTheGamesOwn) {
    EXPECT_EQ(AllLanguages::menuTapToPlay()[0], "Tap to play");
    EXPECT_EQ(AllLanguages::menuCompititor()[0], "COMPETITOR\n(Need to reset)");
    EXPECT_EQ(AllLanguages::playUseHoverboard()[0],
              "Double tap to\nuse <color=lime>HOVERBOARD</color>");
    // Typos are the game's own and stay.
    EXPECT_EQ(AllLanguages::shopDetailChestbox()[0],
              "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, "
              "hoverboards and more.");
    EXPECT_EQ(AllLanguages::otherTapOpen()[0], "Tap to open!");
    // Nested lists take the entry first and the language second: entry 7, in English.
    EXPECT_EQ(AllLanguages::heroInfoHoverboard()[7][0],
              "Gold Wings of Horus\nLength: 80 cm\nWidth: 28 cm\nWeight: 0.5 kg");
    EXPECT_EQ(AllLanguages::otherNameItemBonus()[4][0], "SCOREBOOSTER");
    EXPECT_EQ(AllLanguages::playWinXTimes()[0], "WIN ? TIMES");
}

TEST(AllLanguages, composedTextsCarryTheTitleAndTheInviteBonus) {
    const std::string& title = AllLanguages::gameName();
    EXPECT_EQ(title, "Velmora - Multiplayer Runner");
    // The title and the bonus are put into the texts of each language, so a translation that lost
    // its place for them would show up here under its index.
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AllLanguages::notifiTitle()[i], title);
        EXPECT_EQ(AllLanguages::menuInforDetail()[i],
                  title + " is a fun, addicting, endless running game.");
        EXPECT_EQ(AllLanguages::menuInforEnd()[i], "points, in " + title + ", what about you?");
        // The bonus sits right after the opening bracket in every language.
        EXPECT_NE(AllLanguages::menuNoteInvite()[i].find("<color=green>(300"), std::string::npos)
            << AllLanguages::menuNoteInvite()[i];
    }
    EXPECT_EQ(AllLanguages::menuNoteInvite()[0],
              "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The "
              "more friends you invite, the more coins you will get.");
    // The table is built once; a later value does not change it.
    AllLanguages::Initialize(999);
    EXPECT_NE(AllLanguages::menuNoteInvite()[0].find("(300 coins"), std::string::npos);
}

TEST(AllLanguages, everyKeyHasElevenTextsAndNestedKeysTheirEntries) {
// Runs for one key at a time and puts the key's name in the message, since the line number is the
// same for all of them.
#define VELMORA_CHECK_TEXT(key)                         \
    EXPECT_EQ(AllLanguages::key().size(), 11u) << #key; \
    for (const std::string& text : AllLanguages::key()) EXPECT_FALSE(text.empty()) << #key;
    VELMORA_TEXT_KEYS(VELMORA_CHECK_TEXT)
#undef VELMORA_CHECK_TEXT
    EXPECT_EQ(AllLanguages::heroInfoHero().size(), 7u);
    EXPECT_EQ(AllLanguages::heroInfoHoverboard().size(), 10u);
    EXPECT_EQ(AllLanguages::shopPackage().size(), 3u);
    EXPECT_EQ(AllLanguages::otherNameItemBonus().size(), 5u);
    EXPECT_EQ(AllLanguages::otherInfoItemBonus().size(), 5u);
    for (const auto& entry : AllLanguages::heroInfoHero()) EXPECT_EQ(entry.size(), 11u);
}

TEST(AllLanguages, translationsAreInTheirLanguage) {
    // A column slip would put one language's texts under another's code.
    EXPECT_EQ(AllLanguages::menuLanguage()[1], "ЯЗЫК");
    EXPECT_EQ(AllLanguages::menuLanguage()[2], "LANGUE");
    EXPECT_EQ(AllLanguages::menuLanguage()[3], "SPRACHE");
    EXPECT_EQ(AllLanguages::menuLanguage()[6], "اللغة");
    EXPECT_EQ(AllLanguages::menuLanguage()[7], "言語");
    EXPECT_EQ(AllLanguages::menuLanguage()[8], "언어");
    EXPECT_EQ(AllLanguages::menuLanguage()[9], "语言");
    EXPECT_EQ(AllLanguages::menuLanguage()[10], "NGÔN NGỮ");
    EXPECT_NE(AllLanguages::playBonusContent()[7].find("<color=orange>5000</color>"),
              std::string::npos);
}

TEST(AllLanguages, findByNameReturnsTheSameLists) {
    // Compares addresses, so a copy with equal texts would not pass.
    EXPECT_EQ(AllLanguages::Find("menuTapToPlay"), &AllLanguages::menuTapToPlay());
    EXPECT_EQ(AllLanguages::Find("notifiContent"), &AllLanguages::notifiContent());
    EXPECT_EQ(AllLanguages::Find("noSuchKey"), nullptr);
    // Plain and nested keys are looked up separately: a nested name gives null in Find, and a
    // plain one gives null in FindNested.
    EXPECT_EQ(AllLanguages::Find("heroInfoHero"), nullptr);
    EXPECT_EQ(AllLanguages::FindNested("heroInfoHero"), &AllLanguages::heroInfoHero());
    EXPECT_EQ(AllLanguages::FindNested("menuTapToPlay"), nullptr);
}

}  // namespace
}  // namespace velmora::game
