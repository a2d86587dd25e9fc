/*
 * Pins down how language names, locale strings and the enumeration's integer values convert into
 * one another. SystemLanguageFromName takes names, SystemLanguageFromLocale takes locale strings,
 * and ParseSystemLanguage takes either and returns an optional. The tests keep two kinds of miss
 * apart: Unknown for text of an acceptable shape that maps to no language, and an empty optional
 * for text that cannot be read at all. They share no state, so their order does not matter.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

TEST(SystemLanguage, namesRoundTripInTheFixedNumbering) {
    // Literal numbers catch an enumerator that is inserted or moved; the round trip below would
    // still pass after such a change.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::SerboCroatian), 31);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    for (int i = 0; i < kSystemLanguageCount; ++i) {
        const auto lang = static_cast<SystemLanguage>(i);
        EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(lang)), lang) << i;
        EXPECT_EQ(ParseSystemLanguage(SystemLanguageName(lang)), lang) << i;
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "Chinese (simplified)");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "Serbo-Croatian");
    // No enumerator has the value 99, so the name lookup needs a fallback for numbers cast from
    // outside the range.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    // The name lookup also takes the spelling without space and brackets, and "french" shows that
    // a lower-case initial is accepted.
    EXPECT_EQ(SystemLanguageFromName("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(SystemLanguageFromName("french"), SystemLanguage::French);
    EXPECT_EQ(SystemLanguageFromName("Klingon"), SystemLanguage::Unknown);
    EXPECT_EQ(SystemLanguageFromName(""), SystemLanguage::Unknown);
}

TEST(SystemLanguage, localesMapOntoTheEnumeration) {
    // Encoding and modifier suffixes do not change the result, and '-' works like '_'. Chinese
    // depends on what follows: CN, SG and Hans give simplified, TW, HK and Hant give traditional,
    // and a bare "zh" stays Chinese. "fil_PH" must not be cut to "fi" and matched as a two-letter
    // code.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr_FR", SystemLanguage::French},
        {"fr", SystemLanguage::French},
        {"de_AT.ISO-8859-1@euro", SystemLanguage::German},
        {"en_US.UTF-8", SystemLanguage::English},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"cs_CZ.UTF-8", SystemLanguage::Czech},
        {"pt_BR", SystemLanguage::Portuguese},
        {"pt-BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"fil_PH", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << locale;
    }
}

TEST(SystemLanguage, parseAcceptsNamesAndLocalesAndRejectsJunk) {
    EXPECT_EQ(ParseSystemLanguage("French"), SystemLanguage::French);
    EXPECT_EQ(ParseSystemLanguage("Chinese (traditional)"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(ParseSystemLanguage("fr_FR"), SystemLanguage::French);
    // "C" and "xx" pass as locales, so the optional holds Unknown; comparing an empty optional
    // with a value would fail here. The empty string differs between functions: nullopt here,
    // Unknown from SystemLanguageFromLocale.
    EXPECT_EQ(ParseSystemLanguage("C"), SystemLanguage::Unknown);
    EXPECT_EQ(ParseSystemLanguage("xx"), SystemLanguage::Unknown);
    EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage("fr_"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage("12_34"), std::nullopt);
}

}  // namespace
}  // namespace velmora::engine
