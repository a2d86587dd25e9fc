// Every row of the settings box: its cycle, its label, its save.
#include "game/flow/message_setting.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/slider.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "tests/game/flow/flow_fixture.h"

namespace velmora::game {
namespace {

using L = AllLanguages;

// Drives the settings box from a table: a row names the button to press, the Modules field it
// changes, the label that shows it, and the values before and after. One parameterised test runs
// all rows and also checks the save by loading it again. Two further tests open the whole box with
// a slider and toggle the bend object. The rows hold function pointers, because the box is built
// anew for each test and its labels do not exist when the table is made.
struct RowCase {
    const char* name;
    void (*press)(MessageSetting&);
    int* field;
    LabelRef& (*value)(MessageSetting&);
    int start;
    int next;
    const LanguageTexts& (*label)();
    // Found by the test framework when it prints a parameter, so a failure shows the row's name
    // and not its raw bytes.
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class SettingRow : public testing::FlowFixture, public ::testing::WithParamInterface<RowCase> {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        box = engine::World::CreateObject("MesSetting")->AddComponent<MessageSetting>();
        // Gives every value slot listed here its own label, so a button that refreshes more than
        // its own row finds something to write to.
        for (LabelRef* label : {&box->valueLanguage, &box->valueVolumeBG, &box->valueVolumeAT,
                                &box->valueReducedEffect, &box->valueSkyEffect,
                                &box->valueCountryEnemy, &box->valueCurvedWorld})
            *label = LabelOn("Value");
        // The object that the flat and curved setting hides and shows.
        box->curvedWorld = engine::World::CreateObject("CurvedWorld");
    }
    MessageSetting* box = nullptr;
};

TEST_P(SettingRow, movesToTheNextValueShowsItAndSavesIt) {
    // The fields are static in Modules, so the row's start value is written straight into them
    // before the press.
    const RowCase& c = GetParam();
    *c.field = c.start;
    c.press(*box);
    EXPECT_EQ(*c.field, c.next) << c.name;
    // Entry 0 is the text for language 0, the one in use here.
    EXPECT_EQ(c.value(*box)->text, c.label()[0]) << c.name;
    // What was saved comes back at the next launch.
    const int saved = *c.field;
    *c.field = 99;
    // The field was just overwritten with 99, which no row uses as a result, so the old value can
    // only return from the save.
    Modules::LoadDataSave();
    EXPECT_EQ(*c.field, saved) << c.name;
}

// The effects go 0, 2, 1 and back to 0, that is high, low, medium. Values outside a cycle must
// still lead into it: effects at 7 go to 2 as if from 0, and rivals at 5 go to 0. The generator
// names tests by index, since the row names contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingRow,
    ::testing::Values(
        RowCase{"music off", [](MessageSetting& b) { b.ButtonVolumeBGClick(); },
                &Modules::volumeBackground,
                [](MessageSetting& b) -> LabelRef& { return b.valueVolumeBG; }, 1, 0, &L::menuOff},
        RowCase{"music on", [](MessageSetting& b) { b.ButtonVolumeBGClick(); },
                &Modules::volumeBackground,
                [](MessageSetting& b) -> LabelRef& { return b.valueVolumeBG; }, 0, 1, &L::menuOn},
        RowCase{"sounds off", [](MessageSetting& b) { b.ButtonVolumeATClick(); },
                &Modules::volumeAction,
                [](MessageSetting& b) -> LabelRef& { return b.valueVolumeAT; }, 1, 0, &L::menuOff},
        RowCase{"effects high to low", [](MessageSetting& b) { b.ButtonReducedEffects(); },
                &Modules::reducedEffect,
                [](MessageSetting& b) -> LabelRef& { return b.valueReducedEffect; }, 0, 2,
                &L::menuLow},
        RowCase{"effects low to medium", [](MessageSetting& b) { b.ButtonReducedEffects(); },
                &Modules::reducedEffect,
                [](MessageSetting& b) -> LabelRef& { return b.valueReducedEffect; }, 2, 1,
                &L::menuMedium},
        RowCase{"effects medium to high", [](MessageSetting& b) { b.ButtonReducedEffects(); },
                &Modules::reducedEffect,
                [](MessageSetting& b) -> LabelRef& { return b.valueReducedEffect; }, 1, 0,
                &L::menuHigh},
        RowCase{"effects out of cycle", [](MessageSetting& b) { b.ButtonReducedEffects(); },
                &Modules::reducedEffect,
                [](MessageSetting& b) -> LabelRef& { return b.valueReducedEffect; }, 7, 2,
                &L::menuLow},
        RowCase{"rivals among friends", [](MessageSetting& b) { b.ButtonCountryEnemy(); },
                &Modules::countryEnemy,
                [](MessageSetting& b) -> LabelRef& { return b.valueCountryEnemy; }, 1, 0,
                &L::menuFriend},
        RowCase{"rivals out of cycle", [](MessageSetting& b) { b.ButtonCountryEnemy(); },
                &Modules::countryEnemy,
                [](MessageSetting& b) -> LabelRef& { return b.valueCountryEnemy; }, 5, 0,
                &L::menuFriend},
        RowCase{"rivals of the country", [](MessageSetting& b) { b.ButtonCountryEnemy(); },
                &Modules::countryEnemy,
                [](MessageSetting& b) -> LabelRef& { return b.valueCountryEnemy; }, 0, 1,
                &L::menuCountry},
        RowCase{
            "flat world", [](MessageSetting& b) { b.ButtonCurvedWorld(); }, &Modules::curvedWorld,
            [](MessageSetting& b) -> LabelRef& { return b.valueCurvedWorld; }, 1, 0, &L::menuOff}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

using SettingBox = SettingRow;

// Uses the same fixture without a parameter, so GetParam must not be called in this test or the
// next.
TEST_F(SettingBox, opensWithTheStoredValuesAndTheSliderMovesTheSwipeThresholds) {
    // Neither 7 nor 5 belongs to its cycle, and the box still has to show a text for both: high
    // and friend.
    Modules::reducedEffect = 7;
    Modules::countryEnemy = 5;
    // Holds the swipe thresholds that the box adjusts, so it must exist before the box opens.
    auto* page = engine::World::CreateObject("MainCamera")->AddComponent<PageMainGame>();
    auto* slider = engine::World::CreateObject("Slider")->AddComponent<engine::Slider>();
    box->sliderSensitivity = slider;
    // Connected before the box opens, so the handler would also run if placing the slider at the
    // stored value raised a change. The sensitivity must come through that unchanged.
    slider->onValueChanged.push_back([this](float) { box->SliderSensitivity(); });
    box->StartShowMessage();
    // The slider runs on a scale of 0 to 1 for a stored percentage, so 60 is shown as 0.6.
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_EQ(Modules::valueSensitivity, 60);  // opening the box is not a change
    EXPECT_EQ(box->valueReducedEffect->text, L::menuHigh()[0]);
    EXPECT_EQ(box->valueCountryEnemy->text, L::menuFriend()[0]);
    EXPECT_EQ(box->valueSkyEffect->text, L::menuOff()[0]);
    EXPECT_EQ(box->valueLanguage->text, L::listLangShort()[0]);
    // Opening the box already applies the thresholds, before the slider is touched.
    EXPECT_FLOAT_EQ(page->input.minSwipeDistX, 48);

    // 0.333 becomes the whole number 33. A lower sensitivity asks for a longer swipe: 60 gave 48,
    // and 33 gives 53 in both directions.
    slider->SetValue(0.333f);
    EXPECT_EQ(Modules::valueSensitivity, 33);
    EXPECT_FLOAT_EQ(page->input.minSwipeDistX, 53);
    EXPECT_FLOAT_EQ(page->input.minSwipeDistY, 53);
}

TEST_F(SettingBox, theFlatWorldHidesTheBendAndTheCurvedShowsIt) {
    // Starts curved, so the first press goes to 0 and hides the object, and the second goes back
    // to 1 and shows it.
    Modules::curvedWorld = 1;
    box->ButtonCurvedWorld();
    EXPECT_FALSE(box->curvedWorld->activeSelf());
    box->ButtonCurvedWorld();
    EXPECT_TRUE(box->curvedWorld->activeSelf());
}

}  // namespace
}  // namespace velmora::game
