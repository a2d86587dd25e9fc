/*
 * Checks two functions: one turns a language code into an index, with EN at 0 and VN at 10, and
 * the other picks the language a launch starts in. The device's language wins only when the
 * auto-check flag is 1 and that language is offered; otherwise the saved code decides, and an
 * unknown saved code falls back to 0. The choices are rows of one table run through a single test
 * body, which checks both the index and whether the device supplied it.
 */
#include "game/localization/start_language.h"

#include <gtest/gtest.h>

namespace velmora::game {
namespace {

using engine::SystemLanguage;

TEST(StartLanguage, codesOfOfferedLanguagesGiveTheirIndex) {
    EXPECT_EQ(IndexLanguageFromCode("EN"), 0);
    EXPECT_EQ(IndexLanguageFromCode("SA"), 6);
    EXPECT_EQ(IndexLanguageFromCode("VN"), 10);
    EXPECT_EQ(IndexLanguageFromCode("US"), -1);
    // Matching is case-sensitive: "VN" gives 10, but "vn" gives the same -1 as an empty code.
    EXPECT_EQ(IndexLanguageFromCode("vn"), -1);
    EXPECT_EQ(IndexLanguageFromCode(""), -1);
}

struct Case {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* what;
    int autoCheckLang;
    SystemLanguage system;
    const char* saved;
    // Set to 5 or -3 in some rows to show that it does not leak into the result: with saved code
    // "XX" and 5 here, the answer is still 0.
    int current;
    int expectedIndex;
    bool expectedFromDevice;
};

class ChooseStartLanguageCase : public testing::TestWithParam<Case> {};

TEST_P(ChooseStartLanguageCase, picksTheLanguage) {
    const Case& c = GetParam();
    const StartLanguage chosen = ChooseStartLanguage(c.autoCheckLang, c.system, c.saved, c.current);
    EXPECT_EQ(chosen.indexLanguage, c.expectedIndex);
    EXPECT_EQ(chosen.fromDevice, c.expectedFromDevice);
}

INSTANTIATE_TEST_SUITE_P(
    Step, ChooseStartLanguageCase,
    testing::Values(
        Case{"firstLaunchVietnamese", 1, SystemLanguage::Vietnamese, "EN", 0, 10, true},
        Case{"firstLaunchJapanese", 1, SystemLanguage::Japanese, "EN", 0, 7, true},
        Case{"traditionalChineseTakesChinese", 1, SystemLanguage::ChineseTraditional, "EN", 0, 9,
             true},
        Case{"catalanTakesSpanish", 1, SystemLanguage::Catalan, "EN", 0, 4, true},
        // English devices map to "US", which is no language code: the saved
        // setting decides and the device is asked again next launch.
        Case{"englishDeviceUsesSaved", 1, SystemLanguage::English, "FR", 0, 2, false},
        Case{"unofferedDeviceLanguage", 1, SystemLanguage::Czech, "DE", 0, 3, false},
        Case{"unknownDeviceLanguage", 1, SystemLanguage::Unknown, "KR", 0, 8, false},
        Case{"alreadyChosenIgnoresDevice", 0, SystemLanguage::Vietnamese, "RU", 0, 1, false},
        Case{"unknownSavedCodeIsEnglish", 0, SystemLanguage::Vietnamese, "XX", 5, 0, false},
        Case{"absentSavedCodeIsEnglish", 0, SystemLanguage::Vietnamese, "", 5, 0, false},
        Case{"autoCheckOtherThanOneUsesSaved", 2, SystemLanguage::Vietnamese, "ES", -3, 4, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace velmora::game
