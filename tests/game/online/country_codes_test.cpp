/*
 * Checks the table that turns a system language into the country code used by the server's boards.
 * One test fixes chosen pairs, including codes that must stay as they are although they look
 * wrong; the other walks the whole enum for code length and tries values outside it.
 */
#include "game/online/country_codes.h"

#include <gtest/gtest.h>

namespace velmora::game {
namespace {

using engine::SystemLanguage;

TEST(CountryCodes, mapsEveryLanguageAsTheServerBoardsExpect) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Afrikaans, "ZA"},
        {SystemLanguage::Arabic, "SA"},
        {SystemLanguage::English, "US"},
        {SystemLanguage::Vietnamese, "VN"},
        {SystemLanguage::ChineseSimplified, "CN"},
        {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Ukrainian, "UA"},
        {SystemLanguage::SerboCroatian, "SP"},
        // Kept exactly as earlier versions sent them, though not ISO codes.
        {SystemLanguage::Czech, "HK"},
        {SystemLanguage::Bulgarian, "BJ"},
        {SystemLanguage::Greek, "JR"},
        {SystemLanguage::Faroese, "FU"},
        {SystemLanguage::Basque, "US"},
        {SystemLanguage::Unknown, "Null"},
    };
    // The language number is printed on failure, since several languages share a code and the code
    // alone would not tell which row broke.
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(ToCountryCode(language), code) << static_cast<int>(language);
    }
}

TEST(CountryCodes, everyLanguageHasATwoLetterCodeAndOutsideValuesGiveNull) {
    // Unknown reads "Null", which has four characters, so the two-letter check can only hold for a
    // range that leaves it out; hence the loop stops one short of the count.
    for (int value = 0; value < engine::kSystemLanguageCount - 1; ++value) {
        EXPECT_EQ(ToCountryCode(static_cast<SystemLanguage>(value)).size(), 2u) << value;
    }
    EXPECT_EQ(ToCountryCode(static_cast<SystemLanguage>(43)), "Null");
    EXPECT_EQ(ToCountryCode(static_cast<SystemLanguage>(-1)), "Null");
}

}  // namespace
}  // namespace velmora::game
